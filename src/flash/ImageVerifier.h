#pragma once

#include "flash/DecodedImage.h"
#include "model/Project.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

// One place where an image does not do what the project says.
struct TImageDifference {
    QString Part;     // "цикл 1 «Утро»", "Tmin", "запуск", "ТВП1", "суточный план 2, запись 1" …
    int Second = -1;  // from the start of the part, when the part runs in time
    int Output = -1;  // 1-based output of the controller, when one output differs
    QString Expected;
    QString Found;

    QString Text() const;
};

struct TImageVerification {
    int Controller = -1;  // index of the controller the image was compared with
    std::vector<TImageDamage> Damages;
    std::vector<TImageDifference> Differences;

    bool Matches() const { return Damages.empty() && Differences.empty(); }
};

// Compares an image with the project, as a second engineer would: the image is run the way the
// controller runs it (every work cycle, Tmin, the start-up, the way into flashing yellow and
// each call) and each second's outputs are compared with the project's own timeline of the same
// list, mapped to the controller's outputs through their bindings; then the plans, the header and
// the phase and output tables. The controller is the one the image's header names, unless
// `controller` (an index) is given. `ybTime` is the configured duration of the flashing-yellow
// record.
//
// Each part reports its first differing second only, with every output that differs in it.
TImageVerification VerifyImage(const TProject& project, QByteArrayView image, uint8_t ybTime,
                               int controller = -1);
