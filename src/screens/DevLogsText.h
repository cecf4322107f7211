// The build label of a release: made in the first scene, it names the build in the log, hides
// itself, switches all logging off and the cheats with it, for the whole run.
#pragma once

#include <string_view>

#include "screens/UiKit.h"

namespace territory {

class DevLogsText {
public:
    static constexpr std::string_view kBuildLabel = "Main 22.09 16:00";

    // Does all of it at once; the label stays on the canvas, hidden.
    explicit DevLogsText(ui::ScreenContext& ctx);

    UiText& label() { return *text_; }

private:
    UiText* text_ = nullptr;
};

}  // namespace territory
