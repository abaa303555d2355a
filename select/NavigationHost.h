#pragma once

#include <string>

#include <QStringList>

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
    // The families under which the glyph font is known to Qt's font database,
    // for the kanji cells; empty when it could not be registered.
    virtual QStringList GlyphFontFamilies() = 0;
};

}  // namespace ordelin
