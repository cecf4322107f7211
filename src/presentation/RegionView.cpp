/*
 * Draws map regions as stacked meshes with an outline, and the water plane behind them. onCreate
 * builds a region's parts, Init then fills them from a polygon and may join a group, and the press
 * and click animations scale the shared parent node. Group and view point at each other without
 * owning, so each clears the other's pointer when it goes.
 */
#include "presentation/RegionView.h"

#include <algorithm>

#include "engine/Scene.h"
#include "geometry/Polygon.h"
#include "geometry/Utils.h"

namespace territory {

RegionViewGroup::RegionViewGroup(std::shared_ptr<Material> back, std::shared_ptr<Material> back_bw,
                                 std::shared_ptr<Material> front)
    : backMat(std::move(back)), backMat_bw(std::move(back_bw)), frontMat(std::move(front)) {}

RegionViewGroup::~RegionViewGroup() {
    for (RegionView* view : views) {
        // Only a pointer still naming this group is cleared, so a view since given another group
        // keeps it. Without this, the view's onDestroy would call remove on a group that is gone.
        if (view->regionGroup == this) view->regionGroup = nullptr;
    }
}

void RegionViewGroup::add(RegionView& view) {
    // Init may run again with the same group, so a view already listed is not added twice.
    if (std::find(views.begin(), views.end(), &view) == views.end()) views.push_back(&view);
}

void RegionViewGroup::remove(RegionView& view) { std::erase(views, &view); }

void RegionView::onCreate() {
    Scene& s = scene();
    commonTransform = &s.create("commonTransform", this);
    backMesh = &s.create<MeshObject>("backMesh", commonTransform);
    teritoryEffect = &s.create<MeshObject>("teritoryEffect", commonTransform);
    frontMesh = &s.create<MeshObject>("frontMesh", commonTransform);
    contourLine = &s.create<LineObject>("contourLine", commonTransform);
    backMesh->sorting(SortID(SortingLayers::Town, 0));
    teritoryEffect->sorting(SortID(SortingLayers::Town, 1));
    frontMesh->sorting(SortID(SortingLayers::Town, 2));
    contourLine->sorting(SortID(SortingLayers::Town, 3));
    contourLine->renderer().loop = true;
    // The template's outline is wide enough that the map's hairline multiplier (0.01) still reads as
    // a clear border between levels.
    contourLine->renderer().width = 12;
}

void RegionView::onDestroy() {
    if (regionGroup) regionGroup->remove(*this);
    // The scale tweens hold a bare pointer to commonTransform and must not outlive it.
    if (tweens) tweens->killAll(this);
}

void RegionView::Init(const Polygon& poly, float mainScale, const Domain2d* uv_domain,
                      std::optional<Color> foregroundColor, std::optional<Color> outlineColor,
                      RegionViewGroup* group) {
    main_scale = mainScale;
    // Vertices are taken relative to the polygon's centre, so the press animations shrink the
    // region about that centre. Init does not move the object itself; placing it is left to the
    // caller.
    const Mesh mesh = Utils::ToMesh(poly.verts, poly.center, 0, uv_domain, poly.center);
    backMesh->renderer().mesh = mesh;
    frontMesh->renderer().mesh = mesh;
    teritoryEffect->renderer().mesh = mesh;
    Utils::SetLineContour(contourLine->renderer(), poly.verts, poly.center);
    // With contour_width 0.2 and a mainScale of 0.5 the multiplier is 0.1, which makes the
    // template width of 12 come out as 1.2.
    contourLine->widthMultiplier(contour_width * main_scale);
    if (foregroundColor) SetFrontColor(*foregroundColor);
    if (outlineColor) SetContourColor(*outlineColor);
    if (group) {
        regionGroup = group;
        group->add(*this);
    }
}

void RegionView::contourWidth(float value) {
    contour_width = value;
    contourLine->widthMultiplier(main_scale * value);
}

void RegionView::Highlight(bool enabled) { ChangeLayer(enabled ? SortingLayers::Highlight : SortingLayers::Town); }

void RegionView::ChangeLayer(int layerId) {
    // Passes the layer alone, leaving the orders 0 to 3 from onCreate to keep the parts stacked.
    backMesh->sortingLayerID(layerId);
    teritoryEffect->sortingLayerID(layerId);
    frontMesh->sortingLayerID(layerId);
    contourLine->sortingLayerID(layerId);
}

void RegionView::scaleCommon(float to, std::function<void()> then) {
    // Without a runner the scale stays as it is and then is not called.
    if (!tweens) return;
    SceneObject* node = commonTransform;
    Tween step = scaleTo([node] { return node->localScale(); }, [node](float3 s) { node->setLocalScale(s); }, to,
                         scaleTime);
    step.owner(this);
    if (then) step.onComplete(std::move(then));
    // Stops the previous scaling first, so a release during a press does not leave two tweens
    // writing the same scale.
    animation_.kill();
    animation_ = tweens->play(step);
}

void RegionView::PlayRegionPressAnimation() { scaleCommon(townScalePercent); }

void RegionView::PlayRegionReleaseAnimation() { scaleCommon(1); }

void RegionView::PlayRegionClickAnimation() {
    // Shrinks to 0.8 and, once that ends, grows back to 1, at 0.1 second each way with the default
    // scaleTime.
    scaleCommon(territoryScalePercent, [this] { scaleCommon(1); });
}

void Water2DScript::onCreate() {
    plane = &scene().create<MeshObject>("plane", this);
    plane->sorting(SortID(SortingLayers::Background, -100));
    // A unit square around the object; Circumscribe scales it over the world.
    Mesh& mesh = plane->renderer().mesh;
    mesh.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mat = plane->material();
    mat->setVector("_ScaleShift", float4(1, 1, 0, 0));
}

void Water2DScript::Circumscribe(const Domain2d& domain) {
    const float3 scale = lossyScale();
    // The plane is a unit square, so its world scale is also its world size, which is what gets
    // compared with the domain.
    const float k = Utils::circumscribeScale(float2(scale.x, scale.y), domain.size);
    float4 scaleShift = mat->getVector("_ScaleShift");
    // The factor is relative to the present size, so it multiplies the present tiling: a factor of
    // 3 takes both from 1 to 3, and one repeat still covers one unit.
    scaleShift.x *= k;
    scaleShift.y *= k;
    mat->setVector("_ScaleShift", scaleShift);
    mat->textureScale = float2(scaleShift.x, scaleShift.y);
    const float3 local = localScale();
    setLocalScale(float3(local.x * k, local.y * k, local.z));
    const float3 at = position();
    setPosition(float3(domain.center().x, domain.center().y, at.z));
}

}  // namespace territory
