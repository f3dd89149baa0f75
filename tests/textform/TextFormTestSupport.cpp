/*
 * Test helpers that build and inspect project dumps. Resaved writes a project to its file bytes,
 * reads them back with the sample workspace and writes again. LoadError and EditedDump wrap
 * loading and spoiling the rich sample dump. SetAt and At walk a path in which an int step indexes
 * an array and any other step names an object key. Qt JSON containers are values, so SetAt
 * rebuilds every level on the way down and stores the new root.
 */
#include "TextFormTestSupport.h"

#include "SampleProjects.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"
#include "textform/TextForm.h"

#include <QJsonArray>

QByteArray Resaved(const TProject& project) {
    const QByteArray file = ProjectFile::Write(project);
    // The file name given to Read is fixed; only the bytes of the second write are returned.
    return ProjectFile::Write(*ProjectFile::Read(file, SampleWorkspace(), QStringLiteral("t.ZMR")));
}

QString LoadError(const QJsonObject& json) {
    try {
        TextForm::Load(json, SampleWorkspace());
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(loaded)");
}

QJsonObject EditedDump(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject dump = TextForm::Dump(*RichProject());
    edit(dump);
    return dump;
}

namespace {

QJsonValue Set(const QJsonValue& node, const QVariantList& path, int depth,
               const QJsonValue& value) {
    // Once every step is used, the node is replaced by the value.
    if (depth == path.size()) return value;
    const QVariant& step = path[depth];
    if (step.typeId() == QMetaType::Int) {
        // A node that is not an array becomes an empty one, so anything else stored there is
        // dropped.
        QJsonArray array = node.toArray();
        const int index = step.toInt();
        // An index past the end starts from an undefined child, and the result is appended as one
        // element whatever the index. For example, index 5 on a two-element array gives a third
        // element.
        const QJsonValue child = index < array.size() ? array[index] : QJsonValue();
        const QJsonValue changed = Set(child, path, depth + 1, value);
        if (index < array.size())
            array[index] = changed;
        else
            array.append(changed);
        return array;
    }
    QJsonObject object = node.toObject();
    // A missing key starts from an undefined value and ends up created.
    object[step.toString()] = Set(object.value(step.toString()), path, depth + 1, value);
    return object;
}

}  // namespace

void SetAt(QJsonObject& root, const QVariantList& path, const QJsonValue& value) {
    // Set returns a new root because every level was copied on the way down.
    root = Set(root, path, 0, value).toObject();
}

QJsonValue At(const QJsonObject& root, const QVariantList& path) {
    QJsonValue node = root;
    for (const QVariant& step : path)
        node = step.typeId() == QMetaType::Int ? node.toArray().at(step.toInt())
                                               : node.toObject().value(step.toString());
    return node;
}
