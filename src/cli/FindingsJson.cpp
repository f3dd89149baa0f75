/*
 * Turns a project's findings into JSON objects in their given order. Optional facts are left out
 * rather than written as null: the rule when its text is empty, the rows when there are none, and
 * each index when it is negative.
 */
#include "cli/FindingsJson.h"

#include <QJsonObject>

namespace {

// A negative index means the finding has no such place, so the key is omitted entirely.
void PutIndex(QJsonObject& object, const char* key, int index) {
    if (index >= 0) object.insert(QLatin1String(key), index);
}

QJsonObject FindingToJson(const TFinding& finding) {
    const TFindingPlace& place = finding.Place;
    QJsonObject object{{"severity", SeverityKey(finding.Severity)},
                       {"message", finding.Message},
                       {"area", AreaKey(place.Area)}};
    if (!finding.Rule.isEmpty()) object.insert(QLatin1String("rule"), finding.Rule);
    if (!place.Rows.empty()) {
        QJsonArray rows;
        for (int row : place.Rows) rows.append(row);
        object.insert(QLatin1String("rows"), rows);
    }
    // The list is written only together with a phase index, because it only says which list that
    // index counts in.
    if (place.Phase >= 0) object.insert(QLatin1String("list"), ListKey(place.List));
    PutIndex(object, "phase", place.Phase);
    PutIndex(object, "step", place.Step);
    PutIndex(object, "cycle", place.Cycle);
    PutIndex(object, "plan", place.Plan);
    PutIndex(object, "controller", place.Controller);
    return object;
}

}  // namespace

QJsonArray FindingsToJson(const std::vector<TFinding>& findings) {
    QJsonArray array;
    for (const TFinding& finding : findings) array.append(FindingToJson(finding));
    return array;
}
