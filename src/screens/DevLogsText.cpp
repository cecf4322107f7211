/*
 * Logs the build label from the constructor, then hides it.
 */
#include "screens/DevLogsText.h"

#include <string>

#include "engine/Log.h"
#include "screens/CheatController.h"

namespace territory {

DevLogsText::DevLogsText(ui::ScreenContext& ctx) {
    text_ = &ui::text(ctx, "Dev.BuildLabel", &ctx.canvas.root(), {0, 0}, {170, 30}, {320, 40}, "", ui::fonts::small * 0.6f,
                      ui::colors::white, HorizontalAnchor::Left);
    text_->text = std::string(kBuildLabel);
    // Comes before logging is switched off below; after that the label could be missing from the
    // log.
    Log::info("Current Build: " + text_->text);
    text_->setActive(false);
    Log::setEnabled(false);
    CheatController::IsActive = false;
}

}  // namespace territory
