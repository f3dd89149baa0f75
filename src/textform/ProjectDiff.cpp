// Compares two dumps part by part and says each difference in the editor's words.
#include "textform/ProjectDiff.h"

#include "model/ZMRTypes.h"
#include "textform/DesignForm.h"
#include "textform/TextFormNames.h"

#include <QSet>
#include <functional>

namespace {

// Separator placed between the before and after values in every line that reports a changed value.
const QString kArrow = QStringLiteral(" → ");

// Wraps cycle and plan names in guillemets, so a name with spaces stays readable inside a line.
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }

// A value as the line shows it.
QString Shown(const QJsonValue& value) {
    // Booleans read as yes or no. A missing value and null both also read "нет", so false and an
    // absent key look the same in the text, though the JSON values still differ.
    if (value.isBool()) return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
    // With 17 significant digits in 'g' form, a whole number such as 12 prints as "12", while 0.1
    // prints as "0.10000000000000001".
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
    if (value.isNull() || value.isUndefined()) return QStringLiteral("нет");
    if (value.isString()) return value.toString();
    // Arrays and objects are not spelled out; only the path and the stored values carry their
    // content.
    return QStringLiteral("…");
}

// One side of the comparison: a dump, with the names its references stand for.
struct TSide {
    // The whole dump of one project, as produced by TextForm::Dump.
    QJsonObject dump;

    // A missing key or a non-array value gives an empty array, so an absent part compares as an
    // empty list.
    QJsonArray List(const char* key) const { return dump.value(QLatin1String(key)).toArray(); }
    // The names of the two special cycles are stored as strings and are shown as they are. Any
    // other reference is an index into this side's cycle list. An index past the end reads an
    // undefined value and shows as «».
    QString CycleName(const QJsonValue& reference) const {
        if (reference.isString()) return reference.toString();
        return Quoted(List("cycles").at(reference.toInt()).toObject().value("name").toString());
    }
    // Resolves an index into the named list of this side, so each side's references are read
    // against its own plans.
    QString PlanName(const char* list, const QJsonValue& index) const {
        return Quoted(List(list).at(index.toInt()).toObject().value("name").toString());
    }
};

// Walks both dumps part by part and appends each difference to result_. The order of the lines is
// the order of the calls in Run.
class TComparer {
public:
    // a_ is the before side and b_ is the after side. In the per-element callbacks below, the
    // parameters named b and a are the before and after elements, the reverse of these letters.
    TComparer(const QJsonObject& before, const QJsonObject& after) : a_{before}, b_{after} {}

    std::vector<TDifference> Run();

private:
    // A default-constructed QJsonValue is null, so lines without values, such as the plan picture,
    // record null on both sides.
    void Add(const QString& path, const QString& text, const QJsonValue& before = {},
             const QJsonValue& after = {}) {
        result_.push_back({path, text, before, after});
    }
    // "<subject>: <what> <before> → <after>" when the values differ.
    void Field(const QString& path, const QString& subject, const QString& what,
               const QJsonValue& before, const QJsonValue& after) {
        // Values are compared as JSON, so a missing key equals another missing key. For example,
        // Tmin 10 against 12 on "Ф3" gives "Ф3: Tmin 10 → 12".
        if (before != after)
            Add(path, QStringLiteral("%1: %2 %3%4%5")
                          .arg(subject, what, Shown(before), kArrow, Shown(after)),
                before, after);
    }
    // Elements by position: `same` for those both have, `added` and `removed` for the rest.
    using TElementText = std::function<QString(const QJsonValue&, int)>;
    // Because matching is by position, inserting an element in the middle reports every later
    // element as changed and the last one as added.
    void Elements(const QString& path, const QJsonArray& before, const QJsonArray& after,
                  const TElementText& added, const TElementText& removed,
                  const std::function<void(const QString&, const QJsonValue&, const QJsonValue&,
                                           int)>& same);

    void Settings();
    void Controllers();
    void Directions();
    void Signal(const QString& path, const QJsonObject& before, const QJsonObject& after);
    void Conflicts();
    void Phases();
    void PhaseList(const QString& key, const QJsonArray& before, const QJsonArray& after);
    void Cycles();
    // A field of a plan entry: its key, what the line calls it and how a side shows its value.
    struct TEntryField {
        // Key of the field inside an entry object; it also ends the field's path.
        const char* key;
        const char* what;
        // Turns a raw value into what is compared and printed. It receives the side, so an index
        // is resolved against the dump it came from.
        QJsonValue (*shown)(const TSide&, const QJsonValue&);
    };
    void Entries(const QString& path, const QString& plan, const QJsonArray& before,
                 const QJsonArray& after, const char* labelKey,
                 const std::vector<TEntryField>& fields);
    void Plans(const char* key, const char* kind, const char* labelKey,
               const std::vector<TEntryField>& fields);
    void PlansOfEveryLevel();
    void PlanPicture();

    TSide a_;
    TSide b_;
    std::vector<TDifference> result_;
};

// Takes the parts in dump order. result_ is moved out at the end, so a comparer is meant to be run
// once.
std::vector<TDifference> TComparer::Run() {
    Settings();
    Controllers();
    Directions();
    Conflicts();
    Phases();
    Cycles();
    PlansOfEveryLevel();
    PlanPicture();
    return std::move(result_);
}

void TComparer::Elements(
    const QString& path, const QJsonArray& before, const QJsonArray& after,
    const TElementText& added, const TElementText& removed,
    const std::function<void(const QString&, const QJsonValue&, const QJsonValue&, int)>& same) {
    // Elements at indexes below common exist on both sides; beyond it, only the longer list has
    // them.
    const qsizetype common = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        // Element path in the form "controllers[3]", using the zero-based index.
        const QString at = QStringLiteral("%1[%2]").arg(path).arg(i);
        if (i < common) {
            // Equal elements are skipped whole, so `same` only sees elements that differ
            // somewhere.
            if (before[i] != after[i]) same(at, before[i], after[i], int(i));
        } else if (i < before.size()) {
            // A removed element keeps its old value as before and null as after.
            Add(at, removed(before[i], int(i)), before[i], QJsonValue());
        } else {
            Add(at, added(after[i], int(i)), QJsonValue(), after[i]);
        }
    }
}

void TComparer::Settings() {
    // The table order, not the dump's sorted key order, decides the order of the settings lines.
    static const std::pair<const char*, const char*> kFields[] = {
        {"name", "название объекта"},
        {"systemId", "системный идентификатор"},
        {"allRedTime", "время «все красные»"},
        {"quickStart", "быстрый запуск"},
        {"calcTProm", "выч. промтакты"},
        {"quickCall", "быстрый переход в ТВП"},
        {"useRedBlink", "красный мигающий при ожидании"},
    };
    // A dump without settings gives empty objects, whose values are undefined and therefore equal
    // to each other.
    const QJsonObject before = a_.dump.value("settings").toObject();
    const QJsonObject after = b_.dump.value("settings").toObject();
    for (const auto& [key, what] : kFields)
        Field(QStringLiteral("settings.%1").arg(QLatin1String(key)), QStringLiteral("проект"),
              QString::fromUtf8(what), before.value(QLatin1String(key)),
              after.value(QLatin1String(key)));
}

// A null use, meaning the output drives no lamp, reads "нет". An output missing on one side is
// undefined and reads as an empty string.
QString OutputUse(const QJsonValue& use) {
    return use.isNull() ? QStringLiteral("нет") : use.toString();
}

void TComparer::Controllers() {
    // Controllers are numbered from 1 in the text: index 0 becomes "контроллер 1".
    const auto name = [](int i) { return QStringLiteral("контроллер %1").arg(i + 1); };
    Elements(
        QStringLiteral("controllers"), a_.List("controllers"), b_.List("controllers"),
        [&](const QJsonValue& c, int i) {
            return QStringLiteral("%1 (модель %2) добавлен").arg(name(i)).arg(c["model"].toInt());
        },
        [&](const QJsonValue& c, int i) {
            return QStringLiteral("%1 (модель %2) удален").arg(name(i)).arg(c["model"].toInt());
        },
        [&](const QString& path, const QJsonValue& before, const QJsonValue& after, int i) {
            Field(path + ".model", name(i), QStringLiteral("модель"), before["model"], after["model"]);
            Field(path + ".options", name(i), QStringLiteral("опции"), before["options"],
                  after["options"]);
            // Outputs are compared by position up to the longer list. at() past the end yields an
            // undefined value, so an extra output shows as a change.
            const QJsonArray outputsBefore = before["outputs"].toArray();
            const QJsonArray outputsAfter = after["outputs"].toArray();
            for (qsizetype o = 0; o < std::max(outputsBefore.size(), outputsAfter.size()); ++o) {
                const QJsonValue useBefore = outputsBefore.at(o);
                const QJsonValue useAfter = outputsAfter.at(o);
                // The shown texts are compared, not the JSON values. For example, output index 2
                // of the first controller changing from null to "1Т к" gives path
                // "controllers[0].outputs[2]" and the line "контроллер 1, выход 3: нет → 1Т к".
                if (OutputUse(useBefore) != OutputUse(useAfter))
                    Add(QStringLiteral("%1.outputs[%2]").arg(path).arg(o),
                        QStringLiteral("%1, выход %2: %3%4%5")
                            .arg(name(i))
                            .arg(o + 1)
                            .arg(OutputUse(useBefore), kArrow, OutputUse(useAfter)),
                        useBefore, useAfter);
            }
        });
}

void TComparer::Directions() {
    const auto text = [](const QJsonValue& d, int i, const char* what) {
        return QStringLiteral("направление %1 (%2) %3")
            .arg(i + 1)
            .arg(d["type"].toString(), QString::fromUtf8(what));
    };
    Elements(
        QStringLiteral("directions"), a_.List("directions"), b_.List("directions"),
        [&](const QJsonValue& d, int i) { return text(d, i, "добавлено"); },
        [&](const QJsonValue& d, int i) { return text(d, i, "удалено"); },
        [&](const QString& path, const QJsonValue& before, const QJsonValue& after, int i) {
            // When the direction's kind changes, only that is reported and its signals are not
            // compared.
            if (before["type"] != after["type"]) {
                Field(path + ".type", QStringLiteral("направление %1").arg(i + 1),
                      QStringLiteral("вид"), before["type"], after["type"]);
                return;
            }
            const QJsonArray signalsBefore = before["signals"].toArray();
            const QJsonArray signalsAfter = after["signals"].toArray();
            // Signals are compared pairwise up to the shorter list; signals beyond it get no lines
            // here.
            for (qsizetype s = 0; s < std::min(signalsBefore.size(), signalsAfter.size()); ++s)
                Signal(QStringLiteral("%1.signals[%2]").arg(path).arg(s),
                       signalsBefore[s].toObject(), signalsAfter[s].toObject());
        });
}

void TComparer::Signal(const QString& path, const QJsonObject& before, const QJsonObject& after) {
    // Lines are headed by the row name from the after side.
    const QString row = after.value("row").toString();
    const std::pair<const char*, const char*> kTimes[] = {{"times", "время такта"},
                                                          {"transitionTimes", "переходное время"}};
    for (const auto& [key, what] : kTimes) {
        const QJsonArray timesBefore = before.value(QLatin1String(key)).toArray();
        const QJsonArray timesAfter = after.value(QLatin1String(key)).toArray();
        // One line per signal state whose time differs. For example, path "…signals[1].times[2]"
        // reads "<row>: время такта 2 (<state name in lower case>)".
        for (int state = 0; state < kSignalStateCount; ++state)
            Field(QStringLiteral("%1.%2[%3]").arg(path, QLatin1String(key)).arg(state), row,
                  QStringLiteral("%1 %2 (%3)")
                      .arg(QString::fromUtf8(what))
                      .arg(state)
                      .arg(ZMRTypes::StateName(state).toLower()),
                  timesBefore.at(state), timesAfter.at(state));
    }
    Field(path + ".redMonitoring", row, QStringLiteral("контроль красного"),
          before.value("redMonitoring"), after.value("redMonitoring"));
    Field(path + ".greenMonitoring", row, QStringLiteral("контроль зеленого"),
          before.value("greenMonitoring"), after.value("greenMonitoring"));
    // Any kind other than "label" is described as a trajectory.
    const auto object = [&](const QJsonValue& o, int i, const char* what) {
        return QStringLiteral("%1: объект схемы %2 (%3) %4")
            .arg(row)
            .arg(i + 1)
            .arg(o["kind"].toString() == QLatin1String("label") ? QStringLiteral("метка")
                                                                : QStringLiteral("траектория"),
                 QString::fromUtf8(what));
    };
    // Scheme objects are matched by position. Any change inside an object gives one "изменен" line
    // carrying both whole objects, not a line per field.
    Elements(
        path + ".scheme", before.value("scheme").toArray(), after.value("scheme").toArray(),
        [&](const QJsonValue& o, int i) { return object(o, i, "добавлен"); },
        [&](const QJsonValue& o, int i) { return object(o, i, "удален"); },
        [&](const QString& at, const QJsonValue& b, const QJsonValue& a, int i) {
            Add(at, object(a, i, "изменен"), b, a);
        });
}

// Each pair is turned into one sorted string, so ["2Т","1Т"] and ["1Т","2Т"] both become "1Т –
// 2Т". Duplicates collapse in the set.
QSet<QString> ConflictSet(const QJsonArray& conflicts) {
    QSet<QString> pairs;
    for (const QJsonValue& pair : conflicts) {
        QStringList ends{pair[0].toString(), pair[1].toString()};
        ends.sort();
        pairs.insert(ends.join(QStringLiteral(" – ")));
    }
    return pairs;
}

// Conflicts are compared as sets, so a change in the order of pairs or of their ends produces no
// line.
void TComparer::Conflicts() {
    const QSet<QString> before = ConflictSet(a_.List("conflicts"));
    const QSet<QString> after = ConflictSet(b_.List("conflicts"));
    QStringList removed(before.begin(), before.end());
    QStringList added(after.begin(), after.end());
    // Sorting makes the report order stable regardless of hash order; removed pairs are reported
    // before added ones.
    removed.sort();
    added.sort();
    for (const QString& pair : removed)
        if (!after.contains(pair))
            Add(QStringLiteral("conflicts"), QStringLiteral("конфликт %1 удален").arg(pair), pair);
    for (const QString& pair : added)
        if (!before.contains(pair))
            Add(QStringLiteral("conflicts"), QStringLiteral("конфликт %1 добавлен").arg(pair),
                QJsonValue(), pair);
}

// Number 0 means the phase has none. Such a phase is named by its list and one-based position, for
// example "рабочие фазы, фаза 2 без номера"; otherwise the name is "Ф3".
QString PhaseName(const QJsonValue& phase, const QString& list, int index) {
    const int number = phase["number"].toInt();
    return number != 0 ? QStringLiteral("Ф%1").arg(number)
                       : QStringLiteral("%1, фаза %2 без номера").arg(list).arg(index + 1);
}

void TComparer::PhaseList(const QString& key, const QJsonArray& before, const QJsonArray& after) {
    static const QHash<QString, QString> kListNames = {
        {QStringLiteral("work"), QStringLiteral("рабочие фазы")},
        {QStringLiteral("dispatcher"), QStringLiteral("дисп. фазы")},
        {QStringLiteral("call1"), QStringLiteral("ТВП1")},
        {QStringLiteral("call2"), QStringLiteral("ТВП2")}};
    // A key missing from the table gives an empty list name.
    const QString list = kListNames.value(key);
    // Call lists sit one level deeper in the dump, under phases.call1.phases, so their paths
    // follow that layout.
    const QString path = key.startsWith(QLatin1String("call")) ? QStringLiteral("phases.%1.phases").arg(key)
                                                              : QStringLiteral("phases.%1").arg(key);
    Elements(
        path, before, after,
        [&](const QJsonValue& p, int i) {
            return QStringLiteral("%1 добавлена (%2)").arg(PhaseName(p, list, i), list);
        },
        [&](const QJsonValue& p, int i) {
            return QStringLiteral("%1 удалена (%2)").arg(PhaseName(p, list, i), list);
        },
        [&](const QString& at, const QJsonValue& b, const QJsonValue& a, int i) {
            // The phase is named by its before number, so a renumbering is reported under the old
            // name.
            const QString name = PhaseName(b, list, i);
            Field(at + ".number", name, QStringLiteral("номер"), b["number"], a["number"]);
            Field(at + ".tmin", name, QStringLiteral("Tmin"), b["tmin"], a["tmin"]);
            // The open rows are compared as sets of names. For example, "1Т 2Т" becoming "2Т 3Т"
            // gives "открыт 3Т" and then "закрыт 1Т"; a change in order alone gives nothing.
            const QStringList openBefore = b["open"].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QStringList openAfter = a["open"].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& row : openAfter)
                if (!openBefore.contains(row))
                    Add(at + ".open", QStringLiteral("%1: открыт %2").arg(name, row), QJsonValue(), row);
            for (const QString& row : openBefore)
                if (!openAfter.contains(row))
                    Add(at + ".open", QStringLiteral("%1: закрыт %2").arg(name, row), row, QJsonValue());
            const QJsonArray durationsBefore = b["durations"].toArray();
            const QJsonArray durationsAfter = a["durations"].toArray();
            // There is one duration per cycle. Only durations present on both sides are compared;
            // added or removed cycles are reported by Cycles.
            for (qsizetype c = 0; c < std::min(durationsBefore.size(), durationsAfter.size()); ++c)
                Field(QStringLiteral("%1.durations[%2]").arg(at).arg(c), name,
                      QStringLiteral("длительность в цикле %1").arg(b_.CycleName(int(c))),
                      durationsBefore[c], durationsAfter[c]);
        });
}

void TComparer::Phases() {
    const QJsonObject before = a_.dump.value("phases").toObject();
    const QJsonObject after = b_.dump.value("phases").toObject();
    // Work and dispatcher phases are plain arrays, while each call list is an object holding a
    // device and its phases.
    for (const char* key : {"work", "dispatcher"})
        PhaseList(QLatin1String(key), before.value(QLatin1String(key)).toArray(),
                  after.value(QLatin1String(key)).toArray());
    for (const char* key : {"call1", "call2"}) {
        const QJsonObject listBefore = before.value(QLatin1String(key)).toObject();
        const QJsonObject listAfter = after.value(QLatin1String(key)).toObject();
        // The call device is the name of a signal, or null when the list has none.
        Field(QStringLiteral("phases.%1.device").arg(QLatin1String(key)),
              QLatin1String(key) == QLatin1String("call1") ? QStringLiteral("ТВП1")
                                                           : QStringLiteral("ТВП2"),
              QStringLiteral("устройство"), listBefore.value("device"), listAfter.value("device"));
        PhaseList(QLatin1String(key), listBefore.value("phases").toArray(),
                  listAfter.value("phases").toArray());
    }
}

// Only the name is compared. Added and removed cycles are named by their quoted name, changed ones
// by their one-based position.
void TComparer::Cycles() {
    const auto text = [](const QJsonValue& c, const char* what) {
        return QStringLiteral("цикл %1 %2").arg(Quoted(c["name"].toString()), QString::fromUtf8(what));
    };
    Elements(
        QStringLiteral("cycles"), a_.List("cycles"), b_.List("cycles"),
        [&](const QJsonValue& c, int) { return text(c, "добавлен"); },
        [&](const QJsonValue& c, int) { return text(c, "удален"); },
        [&](const QString& at, const QJsonValue& b, const QJsonValue& a, int i) {
            Field(at + ".name", QStringLiteral("цикл %1").arg(i + 1), QStringLiteral("название"),
                  b["name"], a["name"]);
        });
}

QJsonValue AsIs(const TSide&, const QJsonValue& value) { return value; }

// Strings pass unchanged; numbers are formatted as times of day through TextFormNames::TimeText.
QJsonValue TimeShown(const TSide&, const QJsonValue& time) {
    return time.isString() ? time.toString() : TextFormNames::TimeText(time.toDouble());
}

// The entries of one plan by position: added, removed, and the fields of those both have.
void TComparer::Entries(const QString& path, const QString& plan, const QJsonArray& before,
                        const QJsonArray& after, const char* labelKey,
                        const std::vector<TEntryField>& fields) {
    // The label is always passed through TimeShown, whatever its key; string labels such as days
    // and dates pass unchanged.
    const auto text = [&](const QJsonValue& e, int i, const char* what) {
        return QStringLiteral("%1: запись %2 (%3) %4")
            .arg(plan)
            .arg(i + 1)
            .arg(TimeShown(a_, e[QLatin1String(labelKey)]).toString(), QString::fromUtf8(what));
    };
    Elements(
        path, before, after, [&](const QJsonValue& e, int i) { return text(e, i, "добавлена"); },
        [&](const QJsonValue& e, int i) { return text(e, i, "удалена"); },
        [&](const QString& at, const QJsonValue& b, const QJsonValue& a, int i) {
            // Heads each field line with the plan and the one-based entry number, for example
            // "суточный план «X», запись 2".
            const QString entry = QStringLiteral("%1, запись %2").arg(plan).arg(i + 1);
            // Each field is shown through its own side before comparing. References are therefore
            // compared by the names they resolve to, not by their indexes.
            for (const TEntryField& field : fields)
                Field(at + QLatin1Char('.') + QLatin1String(field.key), entry,
                      QString::fromUtf8(field.what), field.shown(a_, b[QLatin1String(field.key)]),
                      field.shown(b_, a[QLatin1String(field.key)]));
        });
}

// The plans of a level: added, removed, renamed, and their entries.
void TComparer::Plans(const char* key, const char* kind, const char* labelKey,
                      const std::vector<TEntryField>& fields) {
    // Added and removed plans are named by kind and quoted name.
    const auto text = [&](const QJsonValue& p, const char* what) {
        return QStringLiteral("%1 %2 %3")
            .arg(QString::fromUtf8(kind), Quoted(p["name"].toString()), QString::fromUtf8(what));
    };
    Elements(
        QLatin1String(key), a_.List(key), b_.List(key),
        [&](const QJsonValue& p, int) { return text(p, "добавлен"); },
        [&](const QJsonValue& p, int) { return text(p, "удален"); },
        [&](const QString& at, const QJsonValue& b, const QJsonValue& a, int) {
            // A changed plan is named by its before name, so a rename is reported under the old
            // one.
            const QString plan =
                QStringLiteral("%1 %2").arg(QString::fromUtf8(kind), Quoted(b["name"].toString()));
            Field(at + ".name", plan, QStringLiteral("название"), b["name"], a["name"]);
            // Entries of a plan are compared by position inside that plan only.
            Entries(at + ".entries", plan, b["entries"].toArray(), a["entries"].toArray(), labelKey,
                    fields);
        });
}

// Day and week plans are lists of named plans. The year plan is a single list of entries, so it
// goes straight to Entries.
void TComparer::PlansOfEveryLevel() {
    Plans("dayPlans", "суточный план", "time",
          {{"time", "время", TimeShown},
           {"cycle", "цикл", [](const TSide& side, const QJsonValue& v) -> QJsonValue { return side.CycleName(v); }},
           {"enabled", "включена", AsIs}});
    Plans("weekPlans", "недельный план", "day",
          {{"day", "день", AsIs},
           {"dayPlan", "суточный план",
            [](const TSide& side, const QJsonValue& v) -> QJsonValue { return side.PlanName("dayPlans", v); }}});
    Entries(QStringLiteral("yearPlan"), QStringLiteral("годовой план"), a_.List("yearPlan"),
            b_.List("yearPlan"), "date",
            {{"date", "дата", AsIs},
             {"weekPlan", "недельный план",
              [](const TSide& side, const QJsonValue& v) -> QJsonValue {
                  return side.PlanName("weekPlans", v);
              }}});
}

// The picture is the base64 text from the dump. Only its presence and change are reported, without
// values.
void TComparer::PlanPicture() {
    const QString before = a_.dump.value("planPicture").toString();
    const QString after = b_.dump.value("planPicture").toString();
    if (before == after) return;
    // An empty before means the picture was added, an empty after means it was removed, and
    // otherwise it was replaced.
    const QString what = before.isEmpty()  ? QStringLiteral("добавлен")
                         : after.isEmpty() ? QStringLiteral("удален")
                                           : QStringLiteral("заменен");
    Add(QStringLiteral("planPicture"), QStringLiteral("план перекрестка %1").arg(what));
}

}  // namespace

namespace TextForm {

// Design data is compared separately, and its lines come after all the others. A dump without a
// design section compares as an empty object.
std::vector<TDifference> Compare(const QJsonObject& before, const QJsonObject& after) {
    std::vector<TDifference> differences = TComparer(before, after).Run();
    std::vector<TDifference> design =
        CompareDesign(before.value("design").toObject(), after.value("design").toObject());
    differences.insert(differences.end(), design.begin(), design.end());
    return differences;
}

QJsonArray DifferencesToJson(const std::vector<TDifference>& differences) {
    QJsonArray array;
    for (const TDifference& difference : differences)
        array.append(QJsonObject{{"path", difference.Path},
                                 {"text", difference.Text},
                                 {"before", difference.Before.isUndefined() ? QJsonValue() : difference.Before},
                                 {"after", difference.After.isUndefined() ? QJsonValue() : difference.After}});
    return array;
}

}  // namespace TextForm
