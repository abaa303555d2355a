#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "select/CellControl.h"

namespace ordelin {

// What the navigation needs from the window.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;
    virtual void SetCaption(const std::string& text) = 0;
    // Enables or disables the menus mnu_OS (data sets) and mnu_Other (options).
    virtual void EnableOsMenu(bool enabled) = 0;
    virtual void EnableOtherMenu(bool enabled) = 0;
    // Clears the surface to White and shows it.
    virtual void ClearSurface() = 0;
    // Loads the kanji with RecordKey `key` onto the surface; on failure the
    // host reports it and leads back to the kanji cells.
    virtual void LoadKanji(int key) = 0;
    // A new, invisible copy of the template Panel(0) over the surface, which
    // reports its presses with `index`.
    virtual std::unique_ptr<CellControl> CreateCell(std::int16_t index) = 0;
};

}  // namespace ordelin
