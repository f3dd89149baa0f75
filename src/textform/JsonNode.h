#pragma once

#include "platform/Exception.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <initializer_list>
#include <optional>

// A complaint about a place in a JSON document, its path leading the message.
class ETextForm : public Exception {
public:
    using Exception::Exception;
};

// A value of a JSON document that knows where it stands in it ("directions[3].times[2]"), so
// that every complaint names the place.
class TJsonNode {
public:
    TJsonNode(QJsonValue value, QString path) : value_(std::move(value)), path_(std::move(path)) {}

    const QJsonValue& Value() const { return value_; }
    const QString& Path() const { return path_; }
    bool IsNull() const { return value_.isNull(); }

    // A field that must be there; the node must be an object.
    TJsonNode Field(const char* key) const;
    std::optional<TJsonNode> OptionalField(const char* key) const;
    // Refuses any key of the object besides these.
    void AllowKeys(std::initializer_list<const char*> keys) const;

    // The elements of an array of at most `maxCount` elements.
    std::vector<TJsonNode> Elements(int maxCount = 1 << 20) const;
    int Int(int min, int max) const;
    bool Bool() const;
    QString String() const;

    [[noreturn]] void Fail(const QString& reason) const;

private:
    QJsonObject Object() const;
    QString Child(const QString& step) const;

    QJsonValue value_;
    QString path_;
};

// Runs a model operation for the node; an error the model raises is told at the node's path.
template <class F>
auto ForNode(const TJsonNode& node, F&& operation) {
    try {
        return operation();
    } catch (const ETextForm&) {
        throw;
    } catch (const Exception& e) {
        node.Fail(e.Message());
    }
}
