#include "textform/JsonShape.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

TJsonShape::TJsonShape(std::initializer_list<QLatin1StringView> keys) {
    for (QLatin1StringView key : keys) prototype_.insert(key, QJsonValue());
    // Values are set by position, so the keys must be given in the order the object keeps them.
    const QStringList kept = prototype_.keys();
    if (!std::equal(keys.begin(), keys.end(), kept.cbegin(), kept.cend()))
        throw std::logic_error("a JSON shape's keys are not sorted or not unique");
}

QJsonObject TJsonShape::Object(std::initializer_list<QJsonValue> values) const {
    if (values.size() != size_t(prototype_.size()))
        throw std::logic_error("a JSON shape given another number of values than keys");
    QJsonObject object = prototype_;
    auto field = object.begin();  // detaches: the copy's keys, from here on shared with nobody
    for (const QJsonValue& value : values) *field++ = value;
    return object;
}
