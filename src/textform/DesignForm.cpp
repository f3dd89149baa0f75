// The design data as JSON. Only typed values are written: a default or a measured distance is
// what the design calculations give at the time they are asked, never a stored copy.
#include "textform/DesignForm.h"

#include "model/Project.h"
#include "textform/JsonNode.h"
#include "textform/TextFormNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <array>
#include <functional>
#include <map>

using namespace TextFormNames;
using namespace Qt::Literals::StringLiterals;

namespace {

namespace DL = DesignLimits;

// The keys of the section, in the order the text shows them.
const std::initializer_list<const char*> kSectionKeys = {"planScale", "profile", "periods", "rows",
                                                         "pairs"};

// Reads "HH:MM" as minutes since midnight, for example "07:30" gives 7*60+30 = 450. Each part must
// be exactly two characters, so "7:30" fails. "-1:00" parses its hours as -1 and is caught by the
// hours < 0 test. The upper bound is DL::kMinutesPerDay, so the end of the day can be written.
// Fail never returns, so the total is returned only for a valid time.
int MinutesOf(const TJsonNode& node) {
    const QString text = node.String();
    const QStringList parts = text.split(QLatin1Char(':'));
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.size() == 2 && parts[0].size() == 2 ? parts[0].toInt(&hoursOk) : -1;
    const int minutes = parts.size() == 2 && parts[1].size() == 2 ? parts[1].toInt(&minutesOk) : -1;
    const int total = hours * 60 + minutes;
    if (!hoursOk || !minutesOk || minutes > 59 || hours < 0 || minutes < 0 ||
        total > DL::kMinutesPerDay)
        node.Fail(QStringLiteral("«%1» не время ЧЧ:ММ").arg(text));
    return total;
}

// Leaves an absent value out of the object rather than writing null, so the text holds only what
// was typed.
void PutOptional(QJsonObject& object, const char* key, const std::optional<double>& value) {
    if (value) object.insert(QLatin1StringView(key), *value);
}

// An absent key gives nullopt. A present key that is not a number, or lies outside the range,
// throws at that field's path.
std::optional<double> OptionalNumber(const TJsonFields& fields, const char* key,
                                     DL::TRange range) {
    const std::optional<TJsonNode> node = fields.OptionalField(key);
    if (!node) return std::nullopt;
    return node->Number(range.Min, range.Max);
}

// Writes the periods in the design's own order. Their positions matter, because a row's volumes
// are indexed by period and written under that period's name. An empty cycle is left out.
QJsonArray Periods(const TDesignData& design) {
    QJsonArray periods;
    for (const TDesignPeriod& period : design.Periods()) {
        QJsonObject object{{u"name"_s, period.Name},
                           {u"from"_s, TextForm::MinutesText(period.From)},
                           {u"to"_s, TextForm::MinutesText(period.To)}};
        if (!period.Cycle.isEmpty()) object.insert(u"cycle"_s, period.Cycle);
        periods.append(object);
    }
    return periods;
}

// Volumes go into an object keyed by period name. Only the periods that have a value are written,
// and a row with none gets no "volumes" key.
QJsonObject Row(const TDesignData& design, const TRowDesign& row, const QString& name) {
    QJsonObject object{{u"row"_s, name}};
    PutOptional(object, "speed", row.Speed);
    if (row.Class) object.insert(u"class"_s, TDesignData::MovementClassName(*row.Class));
    QJsonObject volumes;
    for (size_t p = 0; p < row.Volumes.size(); ++p)
        if (row.Volumes[p]) volumes.insert(design.Periods()[p].Name, *row.Volumes[p]);
    if (!volumes.isEmpty()) object.insert(u"volumes"_s, volumes);
    PutOptional(object, "saturationFlow", row.SaturationFlow);
    PutOptional(object, "width", row.Width);
    PutOptional(object, "crossingLength", row.CrossingLength);
    return object;
}

QJsonObject Pair(const TPairDesign& pair, const QString& clearing, const QString& entering) {
    QJsonObject object{{u"clearing"_s, clearing}, {u"entering"_s, entering}};
    PutOptional(object, "clearingDistance", pair.ClearingDistance);
    PutOptional(object, "enteringDistance", pair.EnteringDistance);
    if (pair.FixedInterGreen) object.insert(u"fixedInterGreen"_s, *pair.FixedInterGreen);
    return object;
}

// Finds the class by comparing its shown name against each class in turn. An unknown name gives
// nullopt, which the caller reports at the "class" node.
std::optional<TMovementClass> ClassOfName(const QString& name) {
    for (int c = 0; c < kMovementClassCount; ++c)
        if (TDesignData::MovementClassName(TMovementClass(c)) == name) return TMovementClass(c);
    return std::nullopt;
}

// Fills the project's design data in place, one section key at a time. It holds references to the
// caller's fields and project, so it must not outlive them; LoadDesign builds it and runs it
// within one statement.
class TDesignLoader {
public:
    TDesignLoader(const TJsonFields& fields, TProject& project)
        : fields_(fields), project_(project), design_(project.Design()), names_(project) {}

    // Periods must be read before rows, because Volumes looks up its keys through
    // design_.PeriodIndex. Rows and pairs name rows through the project's directions, not the
    // design.
    void Load() {
        if (const auto scale = OptionalNumber(fields_, "planScale", DL::kPlanScale))
            design_.SetPlanScale(scale);
        if (const auto profile = fields_.OptionalField("profile"))
            design_.SetProfile(profile->String());
        if (const auto periods = fields_.OptionalField("periods")) Periods(*periods);
        if (const auto rows = fields_.OptionalField("rows")) Rows(*rows);
        if (const auto pairs = fields_.OptionalField("pairs")) Pairs(*pairs);
    }

private:
    void Periods(const TJsonNode& node) {
        // More than DL::kMaxPeriods elements are refused before any period is added.
        for (const TJsonNode& element : node.Elements(DL::kMaxPeriods)) {
            const TJsonFields fields = element.Fields({"name", "from", "to", "cycle"});
            TDesignPeriod period;
            period.Name = fields.Field("name").String();
            period.From = MinutesOf(fields.Field("from"));
            period.To = MinutesOf(fields.Field("to"));
            if (const auto cycle = fields.OptionalField("cycle")) period.Cycle = cycle->String();
            // Errors that the model raises while adding the period are reported at this element's
            // path.
            ForNode(element, [&] { design_.AddPeriod(period); });
        }
    }

    // Resolves a signal row name through the project's names. A negative row means no such row,
    // and Fail throws at the node, so only rows that exist are returned.
    int RowOf(const TJsonNode& node) const {
        const QString name = node.String();
        const int row = project_.Directions().RowOf(names_.Find(name));
        if (row < 0) node.Fail(QStringLiteral("нет строки сигнала «%1»").arg(name));
        return row;
    }

    // Rejects the same row given twice, with the error placed on the second element's "row" field,
    // for example "rows[1].row". The check runs before any value of that element is read.
    void Rows(const TJsonNode& node) {
        QSet<int> seen;
        for (const TJsonNode& element : node.Elements()) {
            const TJsonFields fields = element.Fields(
                {"row", "speed", "class", "volumes", "saturationFlow", "width", "crossingLength"});
            const TJsonNode rowNode = fields.Field("row");
            const int row = RowOf(rowNode);
            if (seen.contains(row)) rowNode.Fail(QStringLiteral("строка указана дважды"));
            seen.insert(row);
            TRowDesign values;
            values.Speed = OptionalNumber(fields, "speed", DL::kSpeed);
            if (const auto movement = fields.OptionalField("class")) {
                values.Class = ClassOfName(movement->String());
                if (!values.Class)
                    movement->Fail(QStringLiteral("неизвестный вид движения «%1»")
                                       .arg(movement->String()));
            }
            if (const auto volumes = fields.OptionalField("volumes")) Volumes(*volumes, values);
            values.SaturationFlow = OptionalNumber(fields, "saturationFlow", DL::kSaturationFlow);
            values.Width = OptionalNumber(fields, "width", DL::kWidth);
            values.CrossingLength = OptionalNumber(fields, "crossingLength", DL::kCrossingLength);
            ForNode(element, [&] { design_.SetRow(row, values); });
        }
    }

    // The keys here are period names, not a fixed list, so Fields cannot be used. Each key and
    // value is checked by hand, and errors name the "volumes" node with the key inside the
    // message.
    void Volumes(const TJsonNode& node, TRowDesign& values) const {
        if (!node.Value().isObject()) node.Fail(QStringLiteral("ожидается объект"));
        const QJsonObject object = node.Value().toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The key is the period's name: the path names it through the period list instead.
            const int period = design_.PeriodIndex(it.key());
            if (period < 0) node.Fail(QStringLiteral("нет периода «%1»").arg(it.key()));
            if (!it.value().isDouble() || !DL::kVolume.Contains(it.value().toDouble()))
                node.Fail(QStringLiteral("«%1»: интенсивность не число %2…%3")
                              .arg(it.key())
                              .arg(DL::kVolume.Min)
                              .arg(DL::kVolume.Max));
            // Fail never returns, so period is non-negative here. The vector grows to cover it,
            // for example from size 0 to 3 for period 2, and the slots before it stay unset.
            if (values.Volumes.size() <= size_t(period)) values.Volumes.resize(size_t(period) + 1);
            values.Volumes[size_t(period)] = it.value().toDouble();
        }
    }

    // Pairs are keyed by the ordered pair (clearing, entering), so A → B and B → A are different
    // pairs. A pair that repeats one already read fails at its whole element.
    void Pairs(const TJsonNode& node) {
        QSet<std::pair<int, int>> seen;
        for (const TJsonNode& element : node.Elements()) {
            const TJsonFields fields = element.Fields(
                {"clearing", "entering", "clearingDistance", "enteringDistance", "fixedInterGreen"});
            const int clearing = RowOf(fields.Field("clearing"));
            const int entering = RowOf(fields.Field("entering"));
            if (seen.contains({clearing, entering}))
                element.Fail(QStringLiteral("пара указана дважды"));
            seen.insert({clearing, entering});
            TPairDesign values;
            values.ClearingDistance = OptionalNumber(fields, "clearingDistance", DL::kDistance);
            values.EnteringDistance = OptionalNumber(fields, "enteringDistance", DL::kDistance);
            if (const auto fixed = fields.OptionalField("fixedInterGreen"))
                values.FixedInterGreen =
                    fixed->Int(int(DL::kFixedInterGreen.Min), int(DL::kFixedInterGreen.Max));
            // A pair that names two rows but sets no value is refused rather than stored.
            if (values.IsEmpty()) element.Fail(QStringLiteral("пара без значений"));
            ForNode(element, [&] { design_.SetPair(clearing, entering, values); });
        }
    }

    // A reference to the fields that LoadDesign took from the section; they live for as long as
    // the loader.
    const TJsonFields& fields_;
    TProject& project_;
    TDesignData& design_;
    TSignalNames names_;
};

}  // namespace

namespace TextForm {

// Zero-pads both parts, for example 450 → "07:30" and 1440 → "24:00". This is the inverse of
// MinutesOf.
QString MinutesText(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString DesignFormatName() {
    return QStringLiteral("zmr3-design");
}

// An empty design gives an object with no keys at all. Otherwise "periods", "rows" and "pairs" are
// always present, even as empty arrays. Rows are written in direction order. Each row's pairs
// follow PairedRows for that row as the clearing row.
QJsonObject DumpDesign(const TProject& project) {
    const TDesignData& design = project.Design();
    QJsonObject section;
    if (design.IsEmpty()) return section;
    if (design.PlanScale()) section.insert(u"planScale"_s, *design.PlanScale());
    if (!design.Profile().isEmpty()) section.insert(u"profile"_s, design.Profile());
    section.insert(u"periods"_s, Periods(design));
    const TDirectionList& directions = project.Directions();
    QJsonArray rows;
    QJsonArray pairs;
    for (int row = 0; row < directions.RowCount(); ++row) {
        const QString name = directions.RowName(row);
        if (!design.Row(row).IsEmpty()) rows.append(Row(design, design.Row(row), name));
        for (int entering : design.PairedRows(row))
            pairs.append(Pair(*design.Pair(row, entering), name, directions.RowName(entering)));
    }
    section.insert(u"rows"_s, rows);
    section.insert(u"pairs"_s, pairs);
    return section;
}

void LoadDesign(const TJsonNode& node, TProject& project) {
    // The allowed keys are only the section's own, so any other key, "format" included, is refused
    // as unknown.
    const TJsonFields fields = node.Fields(kSectionKeys);
    TDesignLoader(fields, project).Load();
}

QByteArray DesignFileText(const TProject& project) {
    QJsonObject file = DumpDesign(project);
    // QJsonObject keeps its keys sorted, so "format" takes its alphabetical place among the
    // section keys. A project without design data yields a file that holds only "format".
    file.insert(u"format"_s, QJsonObject{{u"name"_s, DesignFormatName()},
                                         {u"version"_s, kDesignFormatVersion}});
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// The format name and version are checked before the design is touched. Any version from 1 to
// kDesignFormatVersion is accepted, so a newer file is refused.
void LoadDesignFile(QByteArrayView text, TProject& project) {
    QJsonObject object = JsonObjectOfText(text);
    const TJsonNode root(object);
    const TJsonFields format = root.Field("format").Fields({"name", "version"});
    const TJsonNode name = format.Field("name");
    if (name.String() != DesignFormatName())
        name.Fail(QStringLiteral("ожидается «%1»").arg(DesignFormatName()));
    format.Field("version").Int(1, kDesignFormatVersion);
    // Removed because LoadDesign would refuse "format" as an unknown field.
    object.remove(u"format"_s);
    // A failure partway would leave some periods and rows already added. Clearing the design
    // before rethrowing keeps the promise that it stays empty on error.
    try {
        LoadDesign(TJsonNode(object), project);
    } catch (...) {
        project.Design().Clear();
        throw;
    }
}

}  // namespace TextForm

namespace {

// A value as a difference line shows it.
QString ShownValue(const QJsonValue& value) {
    // Missing and null both show as the same "no value" word. Numbers use the shortest form that
    // reads back exactly, and anything else is shown as compact JSON.
    if (value.isUndefined() || value.isNull()) return QStringLiteral("нет");
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.isString()) return value.toString();
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Compares the elements of two keyed lists (rows by row name, pairs by their rows, periods by
// name), field by field in the order given.
class TDesignComparer {
public:
    // Appends to the caller's vector, which must outlive the comparer.
    explicit TDesignComparer(std::vector<TDifference>& out) : out_(out) {}

    void Value(const QString& path, const QString& subject, const QJsonValue& before,
               const QJsonValue& after) {
        // QJsonValue equality applies here, and an absent key looked up with value() gives
        // Undefined. A field missing on both sides is therefore not a difference.
        if (before == after) return;
        out_.push_back({path,
                        QStringLiteral("%1 %2 → %3").arg(subject, ShownValue(before),
                                                         ShownValue(after)),
                        before, after});
    }

    using TKey = std::function<QString(const QJsonObject&)>;
    // Orders keys as those of before in before's order, then keys only in after in after's order.
    // For example, before [A, B] and after [B, C] report A removed, B field by field, and C added.
    // A removed or added element is recorded whole, with no field lines.
    void List(const QString& path, const QJsonArray& before, const QJsonArray& after,
              const TKey& key, const QString& what,
              std::initializer_list<std::pair<const char*, const char*>> fields) {
        std::map<QString, QJsonObject> a;
        std::map<QString, QJsonObject> b;
        QStringList order;
        for (const QJsonValue& v : before) {
            a[key(v.toObject())] = v.toObject();
            order << key(v.toObject());
        }
        for (const QJsonValue& v : after) {
            b[key(v.toObject())] = v.toObject();
            if (!a.count(key(v.toObject()))) order << key(v.toObject());
        }
        for (const QString& k : order) {
            const QString at = QStringLiteral("%1[%2]").arg(path, k);
            const QString subject = QStringLiteral("%1 %2").arg(what, k);
            if (!b.count(k)) {
                out_.push_back({at, subject + QStringLiteral(": удалено"), a[k], QJsonValue()});
                continue;
            }
            if (!a.count(k)) {
                out_.push_back({at, subject + QStringLiteral(": добавлено"), QJsonValue(), b[k]});
                continue;
            }
            for (const auto& [field, word] : fields)
                Value(QStringLiteral("%1.%2").arg(at, QLatin1StringView(field)),
                      QStringLiteral("%1: %2").arg(subject, QString::fromUtf8(word)),
                      a[k].value(QLatin1StringView(field)), b[k].value(QLatin1StringView(field)));
        }
    }

private:
    std::vector<TDifference>& out_;
};

}  // namespace

namespace TextForm {

// Each path starts with "design." and names the element by its key, for example
// "design.rows[2Т].speed". Scale and profile are compared first, then periods, rows and pairs.
std::vector<TDifference> CompareDesign(const QJsonObject& before, const QJsonObject& after) {
    std::vector<TDifference> differences;
    TDesignComparer comparer(differences);
    comparer.Value(u"design.planScale"_s, u"проектные данные: масштаб плана, м/пикс."_s,
                   before.value("planScale"), after.value("planScale"));
    comparer.Value(u"design.profile"_s, u"проектные данные: профиль расчета"_s,
                   before.value("profile"), after.value("profile"));
    comparer.List(
        u"design.periods"_s, before.value("periods").toArray(), after.value("periods").toArray(),
        [](const QJsonObject& o) { return o.value("name").toString(); }, u"период"_s,
        {{"from", "начало"}, {"to", "конец"}, {"cycle", "цикл"}});
    comparer.List(
        u"design.rows"_s, before.value("rows").toArray(), after.value("rows").toArray(),
        [](const QJsonObject& o) { return o.value("row").toString(); }, u"строка"_s,
        {{"speed", "скорость"},
         {"class", "вид движения"},
         {"volumes", "интенсивность"},
         {"saturationFlow", "поток насыщения"},
         {"width", "ширина"},
         {"crossingLength", "длина перехода"}});
    comparer.List(
        u"design.pairs"_s, before.value("pairs").toArray(), after.value("pairs").toArray(),
        [](const QJsonObject& o) {
            // Pairs have no single name, so the key joins both row names. This matches the ordered
            // pair that the loader treats as one identity.
            return QStringLiteral("%1 → %2").arg(o.value("clearing").toString(),
                                                 o.value("entering").toString());
        },
        u"пара"_s,
        {{"clearingDistance", "s_r"},
         {"enteringDistance", "s_e"},
         {"fixedInterGreen", "заданное промежуточное время"}});
    return differences;
}

}  // namespace TextForm
