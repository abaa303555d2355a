#pragma once

#include <map>
#include <memory>

#include "app/qt/SoundPlayer.h"

class QSoundEffect;

namespace ordelin {

// Sounds through Qt Multimedia. Each file is loaded once, on its first play,
// and kept; playback runs in the background and never blocks the caller.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void Play(const QString& path) override;

    // The sound loaded for `path` by an earlier Play, or nullptr if none was.
    const QSoundEffect* Loaded(const QString& path) const;

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace ordelin
