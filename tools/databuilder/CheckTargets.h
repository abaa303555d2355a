#pragma once

#include <string>
#include <vector>

#include "databuilder/StartPresses.h"
#include "databuilder/WrittenStrokes.h"

namespace ordelin::dataset {

// Figures a data set must reach for ordelin-check to pass it, given as
// options: shares in percent, the inverted strokes as a count. A figure that
// is not given is not required.
struct CheckTargets {
    struct Target {
        std::string option;  // "--min-start-eighth"
        std::string figure;  // what it limits, for the message
        double limit = 0;
        bool given = false;
    };
    std::vector<Target> targets;
    std::string medians;  // --medians: the stroke centre lines to press along

    CheckTargets();
    // Takes `option` with its `value` when it is one of the targets' options
    // or --medians; false otherwise. Throws std::invalid_argument for a value
    // that is not a number.
    bool Take(const std::string& option, const std::string& value);
    bool Takes(const std::string& option) const;
    static const char* Usage();
};

// The figures of the whole data set that the targets limit.
struct CheckFigures {
    StartPressFigures presses;  // kanji 0 when no medians were given
    WrittenFigures written;     // the same
    int withTruth = 0, exact = 0;
    double minFidelity = 1, minPressedRed = 1;
};

// One line per target that the figures miss, empty when all are met.
std::vector<std::string> MissedTargets(const CheckTargets& targets, const CheckFigures& figures);

}  // namespace ordelin::dataset
