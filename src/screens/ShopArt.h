// The shop's own pictures, painted by code and registered with the screen kit: the video badge of the
// ad items (and its grey form when no video can play), the marks of owned and selected items, the
// pictures locked items show, and the sparkle of the purchase burst.
#pragma once

namespace territory::ui {

// Registers "shop_video", "shop_video_off", "shop_selected", "shop_unselected", "shop_skin_soon",
// "shop_unit_soon", "shop_map_soon" and "shop_sparkle". Safe to call more than once.
void registerShopPictures();

}  // namespace territory::ui
