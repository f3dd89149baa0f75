#pragma once

#include "platform/Exception.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// A complaint about a place in a JSON document, its path leading the message.
class ETextForm : public Exception {
public:
    using Exception::Exception;
};

class TJsonFields;

// The object of a JSON text, parsed where it lies. Throws ETextForm "JSON не читается (позиция
// N): …", "ожидается объект JSON" or "PATH: поле задано дважды" for a key given twice.
QJsonObject JsonObjectOfText(QByteArrayView text);

// A value of a JSON document that knows where it stands in it ("directions[3].times[2]"), so
// that every complaint names the place. The path is spelt out only for a complaint: a node
// keeps its last step and shares its parent's.
class TJsonNode {
public:
    // The root of a document.
    explicit TJsonNode(QJsonValue value) : value_(std::move(value)) {}

    const QJsonValue& Value() const { return value_; }
    QString Path() const;
    bool IsNull() const { return value_.isNull(); }

    // The fields of an object node that may have these keys (and no other: a stranger is
    // refused here), each looked up once.
    TJsonFields Fields(std::initializer_list<const char*> keys) const;
    // One field that must be there, other keys not looked at; the node must be an object.
    TJsonNode Field(const char* key) const;

    // The elements of an array of at most `maxCount` elements.
    std::vector<TJsonNode> Elements(int maxCount = 1 << 20) const;
    int Int(int min, int max) const;
    double Number(double min, double max) const;
    bool Bool() const;
    QString String() const;

    [[noreturn]] void Fail(const QString& reason) const;

private:
    friend class TJsonFields;

    // A step of a path: a key (a literal of the loader) or an index, after its parent's steps.
    struct TStep {
        std::shared_ptr<const TStep> parent;
        const char* key;
        qsizetype index;
    };

    TJsonNode(QJsonValue value, std::shared_ptr<const TStep> parent, const char* key,
              qsizetype index)
        : value_(std::move(value)), step_{std::move(parent), key, index} {}
    QJsonObject Object() const;
    // This node's path as the parent of its children.
    std::shared_ptr<const TStep> AsParent() const;
    static void AppendStep(QString& path, const TStep& step);
    [[noreturn]] void RefuseStranger(const QJsonObject& object,
                                     std::initializer_list<const char*> keys) const;

    QJsonValue value_;
    TStep step_{nullptr, nullptr, -1};
    mutable std::shared_ptr<const TStep> asParent_;
};

// The fields of an object node, taken by TJsonNode::Fields.
class TJsonFields {
public:
    // A field that must be there.
    TJsonNode Field(const char* key) const;
    std::optional<TJsonNode> OptionalField(const char* key) const;

private:
    friend class TJsonNode;
    struct TEntry {
        const char* key;
        std::optional<QJsonValue> value;
    };

    const TEntry& Entry(const char* key) const;

    std::shared_ptr<const TJsonNode::TStep> parent_;
    std::vector<TEntry> entries_;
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
