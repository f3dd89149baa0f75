#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <vector>

// One thing that differs between two projects: where it stands in their dumps, a line a
// person reads ("Ф3: Tmin 10 → 12") and the two values.
struct TDifference {
    QString Path;
    QString Text;
    QJsonValue Before;
    QJsonValue After;
};

namespace TextForm {

// What differs between two dumps, in the order of the dump's parts; nothing for equal ones.
// Lists are compared by position: an element past the end of the other list is added or
// removed.
std::vector<TDifference> Compare(const QJsonObject& before, const QJsonObject& after);

// Each difference as {"path", "text", "before", "after"}.
QJsonArray DifferencesToJson(const std::vector<TDifference>& differences);

}  // namespace TextForm
