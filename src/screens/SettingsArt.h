// The pictures of the settings panel and the device's pages, painted by code: the switches' icons
// ("music", "sound", "vibration", "bell_on"), the policy's "document", the game's "app_icon", and the
// phone's "arrow_back" and "system_bell".
#pragma once

namespace territory {

// Adds them to the kit's pictures; once is enough.
void registerSettingsPictures();

}  // namespace territory
