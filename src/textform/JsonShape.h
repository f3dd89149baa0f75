#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <initializer_list>

// The keys of one kind of JSON object, built once. Inserting a key into a QJsonObject builds
// the key as a value of its own (an allocation or two) for every object; an object made from a
// shape is a copy of a prototype that holds the keys already, its values then set in place.
class TJsonShape {
public:
    // The keys in the order QJsonObject keeps them (sorted), each once.
    TJsonShape(std::initializer_list<QLatin1StringView> keys);

    // An object with the values of the keys in their order.
    QJsonObject Object(std::initializer_list<QJsonValue> values) const;

private:
    QJsonObject prototype_;
};
