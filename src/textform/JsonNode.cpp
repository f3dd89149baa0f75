/*
 * Reads JSON text into Qt values and wraps each value in a node that records the key or index it
 * was reached by. Each node's step holds a shared pointer to its parent's step. A path such as
 * "rows[1].speed" is therefore built only when Fail or RefuseStranger needs it. TJsonNode::Fields
 * looks up a fixed set of allowed keys once and refuses any other key. TJsonFields then hands out
 * child nodes that share the object node's step as their parent. Every checking accessor throws
 * ETextForm led by the node's path, so callers get the value or an exception, never a default.
 */
#include "textform/JsonNode.h"

#include "platform/QuotedValue.h"
#include "textform/JsonText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

// Parses first, then requires an object, and only then scans for repeated keys. The scanner
// therefore runs only on text that parsed as an object.
QJsonObject JsonObjectOfText(QByteArrayView text) {
    QJsonParseError error;
    // Parsed where it lies: the parser keeps none of the text.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &error);
    if (error.error != QJsonParseError::NoError)
        throw ETextForm(QStringLiteral("JSON не читается (позиция %1): %2")
                            .arg(error.offset)
                            .arg(JsonText::ParseErrorReason(error.error)));
    if (!document.isObject()) throw ETextForm(QStringLiteral("ожидается объект JSON"));
    // The reader keeps the last of two equal keys; which one the writer meant is a guess.
    if (const std::optional<QString> key = JsonText::RepeatedKey(text))
        throw ETextForm(QStringLiteral("%1: поле задано дважды").arg(*key));
    return document.object();
}

// Walks from this node up to the root, skipping the root's empty step, which has no key and index
// -1. Steps are then appended root-first. A root node's path is empty.
QString TJsonNode::Path() const {
    std::vector<const TStep*> steps;
    if (step_.key != nullptr || step_.index >= 0) steps.push_back(&step_);
    for (const TStep* step = step_.parent.get(); step != nullptr; step = step->parent.get())
        if (step->key != nullptr || step->index >= 0) steps.push_back(step);
    QString path;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) AppendStep(path, **it);
    return path;
}

// An index step adds "[i]" with no dot. A key step adds a dot unless it starts the path, which
// gives "a.b[2].c".
void TJsonNode::AppendStep(QString& path, const TStep& step) {
    if (step.key == nullptr) {
        path += QStringLiteral("[%1]").arg(step.index);
        return;
    }
    if (!path.isEmpty()) path += QLatin1Char('.');
    path += QString::fromUtf8(step.key);
}

// Copies this node's step once and caches it, so all children made from the same node share one
// parent step.
std::shared_ptr<const TJsonNode::TStep> TJsonNode::AsParent() const {
    if (!asParent_) asParent_ = std::make_shared<const TStep>(step_);
    return asParent_;
}

TJsonFields TJsonNode::Fields(std::initializer_list<const char*> keys) const {
    const QJsonObject object = Object();
    TJsonFields fields;
    fields.parent_ = AsParent();
    fields.entries_.reserve(keys.size());
    qsizetype present = 0;
    for (const char* key : keys) {
        const auto found = object.constFind(QLatin1StringView(key));
        if (found == object.constEnd()) {
            fields.entries_.push_back({key, std::nullopt});
            continue;
        }
        fields.entries_.push_back({key, *found});
        ++present;
    }
    // Counting the allowed keys present is cheap; the keys are spelt out only to name a stranger.
    if (present != object.size()) RefuseStranger(object, keys);
    return fields;
}

void TJsonNode::RefuseStranger(const QJsonObject& object,
                               std::initializer_list<const char*> keys) const {
    // Throws for the first unknown key in the object's own sorted order. The function never
    // returns normally, so Q_UNREACHABLE marks the end.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool known = false;
        for (const char* key : keys) known = known || it.key() == QLatin1StringView(key);
        if (known) continue;
        const QString path = Path();
        throw ETextForm(QStringLiteral("%1%2%3: неизвестное поле")
                            .arg(path, path.isEmpty() ? QString() : QStringLiteral("."),
                                 QuotedValue::Cut(it.key())));
    }
    Q_UNREACHABLE();
}

TJsonNode TJsonNode::Field(const char* key) const {
    const QJsonObject object = Object();
    const auto found = object.constFind(QLatin1StringView(key));
    if (found == object.constEnd())
        TJsonNode(QJsonValue(), AsParent(), key, -1).Fail(QStringLiteral("поле отсутствует"));
    return TJsonNode(*found, AsParent(), key, -1);
}

// Each element carries its index as its step, and all share this node's step as parent. The size
// check runs before any node is built.
std::vector<TJsonNode> TJsonNode::Elements(int maxCount) const {
    if (!value_.isArray()) Fail(QStringLiteral("ожидается массив"));
    const QJsonArray array = value_.toArray();
    if (array.size() > maxCount)
        Fail(QStringLiteral("%1 элементов, не более %2").arg(array.size()).arg(maxCount));
    std::vector<TJsonNode> elements;
    elements.reserve(size_t(array.size()));
    const std::shared_ptr<const TStep> parent = AsParent();
    for (qsizetype i = 0; i < array.size(); ++i)
        elements.push_back(TJsonNode(array[i], parent, nullptr, i));
    return elements;
}

// The integer test runs before the range tests, so 2.5 is reported as not whole even when it is
// out of range. After the checks the value is a whole number within [min, max], which the cast
// keeps exactly.
int TJsonNode::Int(int min, int max) const {
    if (!value_.isDouble()) Fail(QStringLiteral("ожидается целое число"));
    const double value = value_.toDouble();
    // The shortest form that reads back as the value: 2.5, 300, 1e+300 (never 301 digits).
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::floor(value) != value) Fail(QStringLiteral("%1 не целое число").arg(text));
    if (value > max) Fail(QStringLiteral("%1 больше %2").arg(text).arg(max));
    if (value < min) Fail(QStringLiteral("%1 меньше %2").arg(text).arg(min));
    return static_cast<int>(value);
}

// Unlike Int, fractions are accepted. Only type and range are checked, and both bounds are
// inclusive.
double TJsonNode::Number(double min, double max) const {
    if (!value_.isDouble()) Fail(QStringLiteral("ожидается число"));
    const double value = value_.toDouble();
    if (value > max) Fail(QStringLiteral("%1 больше %2").arg(value).arg(max));
    if (value < min) Fail(QStringLiteral("%1 меньше %2").arg(value).arg(min));
    return value;
}

bool TJsonNode::Bool() const {
    if (!value_.isBool()) Fail(QStringLiteral("ожидается true или false"));
    return value_.toBool();
}

QString TJsonNode::String() const {
    if (!value_.isString()) Fail(QStringLiteral("ожидается строка"));
    return value_.toString();
}

// A root node has an empty path, so its message is the reason alone.
void TJsonNode::Fail(const QString& reason) const {
    const QString path = Path();
    throw ETextForm(path.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path, reason));
}

QJsonObject TJsonNode::Object() const {
    if (!value_.isObject()) Fail(QStringLiteral("ожидается объект"));
    return value_.toObject();
}

// Compares key contents, not pointers, so a different literal with the same text still matches.
// The search is linear over the few allowed keys.
const TJsonFields::TEntry& TJsonFields::Entry(const char* key) const {
    for (const TEntry& entry : entries_)
        if (std::strcmp(entry.key, key) == 0) return entry;
    // The loader asked for a key it did not allow: its own mistake, not the document's.
    throw std::logic_error(std::string("a field not among the allowed keys: ") + key);
}

TJsonNode TJsonFields::Field(const char* key) const {
    const TEntry& entry = Entry(key);
    // A missing required field fails at its own path, as TJsonNode::Field does.
    if (!entry.value)
        TJsonNode(QJsonValue(), parent_, entry.key, -1).Fail(QStringLiteral("поле отсутствует"));
    return TJsonNode(*entry.value, parent_, entry.key, -1);
}

std::optional<TJsonNode> TJsonFields::OptionalField(const char* key) const {
    const TEntry& entry = Entry(key);
    if (!entry.value) return std::nullopt;
    return TJsonNode(*entry.value, parent_, entry.key, -1);
}
