// The popups the game can show: for every popup type its texts, pictures and button looks.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

// One popup as it is authored. Pictures are UI picture names (see ui::picture); "" for none.
struct PopupSO {
    PopupType popupType = PopupType::None;
    std::string title;
    std::string description;
    std::string mainButtonText;
    std::string rightButtonText;
    bool mainButtonOnly = true;
    std::string icon;                 // the big picture under the title
    std::string mainButtonTextIcon;   // a small picture beside the main button's text
    std::string rightButtonTextIcon;  // a small picture beside the right button's text
    ui::ButtonLook mainButtonColor = ui::ButtonLook::Primary;
    ui::ButtonLook rightButtonColor = ui::ButtonLook::Secondary;
    // A disc behind the main button's text icon; shown only when its alpha is above 0.
    Color mainButtonTextIconOutlineColor{0, 0, 0, 0};
};

// Every popup the game shows, one per type.
std::vector<PopupSO> authoredPopups();

// The pictures only the popups use ("bell", "film"), added to the kit's pictures; once is enough.
void registerPopupPictures();

}  // namespace territory
