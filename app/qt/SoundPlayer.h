#pragma once

#include <QString>

namespace ordelin {

// Plays the program's sound files. Play starts the sound and returns at once;
// a missing file or a machine without sound output is silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString& path) = 0;
};

}  // namespace ordelin
