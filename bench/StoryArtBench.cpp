// Painting the story's pictures, as the first start does on a worker thread while the splash shows:
// the whole set one after another on one core, and each picture on its own to see where the time goes.
#include <benchmark/benchmark.h>

#include "presentation/ContentArt.h"

namespace territory {
namespace {

void BM_PaintAllStoryPictures(benchmark::State& state) {
    const std::vector<ArtName> names = ContentArt::storyArtNames();
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const ArtName& n : names) {
            const std::optional<Image> image = ContentArt::make(n.name, n.group);
            if (image) pixels += static_cast<double>(image->width) * image->height;
            benchmark::DoNotOptimize(image);
        }
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    state.counters["megapixels"] = pixels / 1e6;
}
BENCHMARK(BM_PaintAllStoryPictures)->Unit(benchmark::kMillisecond);

void BM_PaintStoryPicture(benchmark::State& state) {
    const ArtName name = ContentArt::storyArtNames()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name.name);
    for (auto _ : state) benchmark::DoNotOptimize(ContentArt::make(name.name, name.group));
}
BENCHMARK(BM_PaintStoryPicture)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
