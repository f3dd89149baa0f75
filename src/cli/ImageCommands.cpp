/*
 * Implements the decode and verify commands for controller image files. Decode reads one file
 * through DecodeImage and prints either one JSON object holding every decoded part, or text
 * sections for the header, step records, tables and plans. Verify checks each image against the
 * project with VerifyImage and prints either a match line or every damage and difference found.
 * Shared helpers turn output bit masks into output numbers counted from 1, and turn the no-offset
 * marker into "—" in text or null in JSON. Both commands return 0 or 1.
 */
#include "cli/ImageCommands.h"

#include "flash/ImageDecoder.h"
#include "flash/ImageFormat.h"
#include "flash/ImageVerifier.h"
#include "platform/FileReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kNone = ImageFormat::kNoOffset;
// Indexed by the decoded day. A day outside 0 to 6 is printed as its number rather than a name.
constexpr std::array<const char*, 7> kWeekdays = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

// Output numbers from 1: bit j of a mask is output j + 1.
std::vector<int> Outputs(uint32_t mask) {
    // Each set bit j becomes output j + 1, lowest first. For example, mask 5 (bits 0 and 2) gives
    // {1, 3}.
    std::vector<int> outputs;
    for (int bit = 0; bit < 32; ++bit)
        if ((mask >> bit) & 1u) outputs.push_back(bit + 1);
    return outputs;
}

QString OutputsText(uint32_t mask) {
    QStringList numbers;
    for (int output : Outputs(mask)) numbers << QString::number(output);
    // An empty mask prints "—" in text, while OutputsJson gives an empty array for it.
    return numbers.isEmpty() ? QStringLiteral("—") : numbers.join(QStringLiteral(", "));
}

QJsonArray OutputsJson(uint32_t mask) {
    QJsonArray numbers;
    for (int output : Outputs(mask)) numbers.append(output);
    return numbers;
}

QString OffsetText(int offset) {
    return offset == kNone ? QStringLiteral("—") : QString::number(offset);
}

QJsonValue OffsetJson(int offset) {
    return offset == kNone ? QJsonValue() : QJsonValue(offset);
}

QString KindText(const TDecodedRecord& record) {
    switch (record.Kind()) {
        case TRecordKind::FlashingYellow:
            return QStringLiteral("ЖМ");
        case TRecordKind::Step:
            return QStringLiteral("такт");
        case TRecordKind::WorkPhase:
            return QStringLiteral("Ф%1").arg(record.PhaseNumber());
        case TRecordKind::CallPhase:
            return QStringLiteral("ТВП Ф%1").arg(record.PhaseNumber());
    }
    // A kind value outside the switch prints as an empty string rather than failing.
    return QString();
}

const char* KindKey(TRecordKind kind) {
    switch (kind) {
        case TRecordKind::FlashingYellow:
            return "flashing_yellow";
        case TRecordKind::Step:
            return "step";
        case TRecordKind::WorkPhase:
            return "work_phase";
        case TRecordKind::CallPhase:
            return "call_phase";
    }
    return "";
}

QString CycleText(int code) {
    // Only the two format codes are shown by name; every other code is printed as its number.
    if (code == ImageFormat::kJMCycleCode) return QStringLiteral("ЖМ");
    if (code == ImageFormat::kOSCycleCode) return QStringLiteral("ОС");
    return QString::number(code);
}

QString TimeText(const TDecodedDayEntry& entry) {
    // The minute is always two digits, zero-padded. A disabled entry hides the hour, so minute 5
    // disabled gives "**:05 (выкл.)", and 7:05 enabled gives "07:05".
    const QString minute = QStringLiteral("%1").arg(entry.Minute, 2, 10, QLatin1Char('0'));
    if (!entry.Enabled) return QStringLiteral("**:%1 (выкл.)").arg(minute);
    return QStringLiteral("%1:%2").arg(entry.Hour, 2, 10, QLatin1Char('0')).arg(minute);
}

QString WeekdayText(int day) {
    return day >= 0 && day < 7 ? QString::fromUtf8(kWeekdays[size_t(day)]) : QString::number(day);
}

// ---------------------------------------------------------------------------------------------
// Text

void PrintHeader(const TDecodedImage& image, QTextStream& out) {
    const TImageHeader& h = image.Header;
    // The controller is printed from 1, while the JSON header keeps ControllerIndex from 0.
    out << "Заголовок: длина " << h.Length << ", размер " << h.Size << " байт, ревизия модели "
        << h.Revision << ", SystemID " << h.SystemID << ", контроллер " << h.ControllerIndex + 1
        << " (всего " << h.ControllerCount << "), фаз " << h.PhaseCount() << ", циклов "
        << image.CycleCount << '\n';
    out << "  контроль зеленых: " << OutputsText(h.GreenMonitoring) << "; контроль красных: "
        << OutputsText(h.RedMonitoring) << "; выход ТВП1: " << h.CallOutput[0]
        << ", ТВП2: " << h.CallOutput[1] << '\n';
    out << "  параметры контроллера: " << h.ControllerOptions << ", красный мигающий: "
        << (h.RedBlink() ? "да" : "нет") << ", выч. промтакты: " << (h.CalcTProm() ? "да" : "нет")
        << ", годовой план: " << h.YearPlan;
    // The phase-table and output-table fields are printed only when CalcTProm is set, in both text
    // and JSON.
    if (h.CalcTProm()) out << ", таблица фаз: " << h.PhaseTable << ", таблица выходов: " << h.OutputTable;
    out << '\n';
}

void PrintRecords(const TDecodedImage& image, QTextStream& out) {
    out << "Записи тактов (смещение, запись, длительность, горят, мигают, далее, выход, ТВП1, "
           "ТВП2):\n";
    for (const TDecodedRecord& r : image.Records) {
        out << "  " << r.Offset << '\t' << KindText(r) << '\t' << r.Duration << " с";
        // Per-cycle durations are shown only for phase records, and only when the image declares
        // cycles; each comes from DurationIn for that cycle.
        if (r.IsPhase() && image.CycleCount > 0) {
            QStringList cycles;
            for (int c = 0; c < image.CycleCount; ++c)
                cycles << QString::number(image.DurationIn(r, c));
            out << " (по циклам: " << cycles.join(QStringLiteral(", ")) << ')';
        }
        // Flashing outputs are those on but not steady. For example, On 7 and Steady 5 leave bit
        // 1, which is output 2.
        out << '\t' << OutputsText(r.On) << '\t' << OutputsText(r.On & ~r.Steady) << '\t'
            << OffsetText(r.Next) << '\t' << OffsetText(r.Exit) << '\t'
            << OffsetText(r.CallNext[0]) << '\t' << OffsetText(r.CallNext[1]) << '\n';
    }
}

void PrintTables(const TDecodedImage& image, QTextStream& out) {
    if (!image.PhaseTable.empty()) out << "Таблица фаз:\n";
    for (const TDecodedPhaseEntry& e : image.PhaseTable)
        out << "  " << e.Offset << "\tФ" << (e.Code & 0x3F) << ((e.Code & 0x40) ? " ТВП" : "")
            << ((e.Code & 0x80) ? " дисп." : "") << "\tTmin " << e.Tmin << " с\tгорят "
            << OutputsText(e.On) << "\tмигают " << OutputsText(e.On & ~e.Steady) << '\n';
    for (size_t p = 0; p < image.DayPlans.size(); ++p) {
        // Plans are numbered from 1 in print, with their offset in the image in parentheses.
        out << "Суточный план " << p + 1 << " (" << image.DayPlans[p].Offset << "):";
        for (const TDecodedDayEntry& e : image.DayPlans[p].Entries)
            out << ' ' << TimeText(e) << " → цикл " << CycleText(e.Cycle) << ';';
        out << '\n';
    }
    for (size_t p = 0; p < image.WeekPlans.size(); ++p) {
        out << "Недельный план " << p + 1 << " (" << image.WeekPlans[p].Offset << "):";
        for (const TDecodedWeekEntry& e : image.WeekPlans[p].Entries)
            out << ' ' << WeekdayText(e.Day) << " → суточный план " << e.DayPlan + 1 << ';';
        out << '\n';
    }
    if (!image.YearPlan.Entries.empty()) {
        out << "Годовой план (" << image.YearPlan.Offset << "):";
        for (const TDecodedYearEntry& e : image.YearPlan.Entries)
            out << ' ' << QStringLiteral("%1.%2").arg(e.Day, 2, 10, QLatin1Char('0')).arg(e.Month, 2, 10, QLatin1Char('0'))
                << " → недельный план " << e.WeekPlan + 1 << ';';
        out << '\n';
    }
    if (!image.OutputTable.empty()) out << "Таблица выходов (бит: t0…t7, связанный бит):\n";
    for (size_t j = 0; j < image.OutputTable.size(); ++j) {
        const TDecodedOutputEntry& e = image.OutputTable[j];
        QStringList timing;
        for (uint8_t t : e.Timing) timing << QString::number(t);
        // Output-table rows are numbered from 0 here, unlike the plans, which are numbered from 1.
        out << "  " << j << ": " << timing.join(' ') << "; " << OffsetText(e.LinkedBit) << '\n';
    }
}

// ---------------------------------------------------------------------------------------------
// JSON

QJsonObject HeaderJson(const TDecodedImage& image) {
    const TImageHeader& h = image.Header;
    // The JSON keeps raw header values: the controller index stays from 0 and the monitoring masks
    // become arrays of output numbers.
    QJsonObject header{{"length", h.Length},
                       {"size", h.Size},
                       {"revision", h.Revision},
                       {"system_id", h.SystemID},
                       {"controller", h.ControllerIndex},
                       {"controllers", h.ControllerCount},
                       {"phases", h.PhaseCount()},
                       {"cycles", image.CycleCount},
                       {"green_monitoring", OutputsJson(h.GreenMonitoring)},
                       {"red_monitoring", OutputsJson(h.RedMonitoring)},
                       {"call_outputs", QJsonArray{h.CallOutput[0], h.CallOutput[1]}},
                       {"controller_options", h.ControllerOptions},
                       {"red_blink", h.RedBlink()},
                       {"calc_tprom", h.CalcTProm()},
                       {"year_plan", h.YearPlan}};
    if (h.CalcTProm()) {
        header["phase_table"] = h.PhaseTable;
        header["output_table"] = h.OutputTable;
    }
    return header;
}

QJsonArray RecordsJson(const TDecodedImage& image) {
    QJsonArray records;
    for (const TDecodedRecord& r : image.Records) {
        QJsonObject record{{"offset", r.Offset},
                           {"kind", KindKey(r.Kind())},
                           {"code", r.Code},
                           {"duration", r.Duration},
                           {"on", OutputsJson(r.On)},
                           {"flashing", OutputsJson(r.On & ~r.Steady)},
                           {"next", OffsetJson(r.Next)},
                           {"exit", OffsetJson(r.Exit)},
                           {"call1_next", OffsetJson(r.CallNext[0])},
                           {"call2_next", OffsetJson(r.CallNext[1])}};
        if (r.IsPhase()) {
            // In JSON, phase records always carry cycle_durations, which is an empty array when
            // the image has no cycles; the text form omits it instead.
            record["phase"] = r.PhaseNumber();
            QJsonArray cycles;
            for (int c = 0; c < image.CycleCount; ++c) cycles.append(image.DurationIn(r, c));
            record["cycle_durations"] = cycles;
        }
        records.append(record);
    }
    return records;
}

QJsonObject PlansJson(const TDecodedImage& image) {
    QJsonArray days, weeks, year;
    for (const auto& plan : image.DayPlans) {
        QJsonArray entries;
        for (const TDecodedDayEntry& e : plan.Entries)
            entries.append(QJsonObject{{"hour", e.Enabled ? QJsonValue(e.Hour) : QJsonValue()},
                                       {"minute", e.Minute},
                                       {"enabled", e.Enabled},
                                       {"cycle", CycleText(e.Cycle)}});
        days.append(QJsonObject{{"offset", plan.Offset}, {"entries", entries}});
    }
    for (const auto& plan : image.WeekPlans) {
        QJsonArray entries;
        for (const TDecodedWeekEntry& e : plan.Entries)
            entries.append(QJsonObject{{"day", e.Day}, {"day_plan", e.DayPlan + 1}});
        weeks.append(QJsonObject{{"offset", plan.Offset}, {"entries", entries}});
    }
    for (const TDecodedYearEntry& e : image.YearPlan.Entries)
        year.append(QJsonObject{{"month", e.Month}, {"day", e.Day}, {"week_plan", e.WeekPlan + 1}});
    return {{"day_plans", days}, {"week_plans", weeks}, {"year_plan", year}};
}

QJsonArray TablesJson(const TDecodedImage& image) {
    QJsonArray outputs;
    for (const TDecodedOutputEntry& e : image.OutputTable) {
        QJsonArray timing;
        for (uint8_t t : e.Timing) timing.append(t);
        outputs.append(QJsonObject{{"timing", timing}, {"linked_bit", OffsetJson(e.LinkedBit)}});
    }
    return outputs;
}

QJsonArray PhaseTableJson(const TDecodedImage& image) {
    QJsonArray phases;
    for (const TDecodedPhaseEntry& e : image.PhaseTable)
        phases.append(QJsonObject{{"offset", e.Offset},
                                  {"phase", e.Code & 0x3F},
                                  {"call", (e.Code & 0x40) != 0},
                                  {"dispatcher", (e.Code & 0x80) != 0},
                                  {"tmin", e.Tmin},
                                  {"on", OutputsJson(e.On)},
                                  {"flashing", OutputsJson(e.On & ~e.Steady)}});
    return phases;
}

QJsonArray DamagesJson(const std::vector<TImageDamage>& damages) {
    QJsonArray list;
    for (const TImageDamage& d : damages)
        list.append(QJsonObject{{"offset", d.Offset}, {"block", d.Block}, {"problem", d.Problem}});
    return list;
}

}  // namespace

namespace ImageCommands {

int Decode(const QString& file, bool json, QTextStream& out) {
    const TDecodedImage image = DecodeImage(FileReader::ReadFile(file));
    // Exit status 0 needs both a complete decode and no damages; otherwise it is 1, whichever form
    // is printed.
    const bool sound = image.Complete && image.Damages.empty();
    if (json) {
        QJsonObject object{{"file", file},
                           {"complete", image.Complete},
                           {"damages", DamagesJson(image.Damages)},
                           {"header", HeaderJson(image)},
                           {"records", RecordsJson(image)},
                           {"phase_table", PhaseTableJson(image)},
                           {"plans", PlansJson(image)},
                           {"output_table", TablesJson(image)}};
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        // The JSON form is printed in full even when no records were decoded, with its parts
        // empty.
        return sound ? 0 : 1;
    }
    out << file << '\n';
    for (const TImageDamage& damage : image.Damages) out << "Повреждение: " << damage.Text() << '\n';
    // With no records there is nothing to lay out, so text output stops after the file name and
    // damages and returns 1.
    if (image.Records.empty()) return 1;
    PrintHeader(image, out);
    PrintRecords(image, out);
    PrintTables(image, out);
    return sound ? 0 : 1;
}

// Each file is checked in turn, and a failing file does not stop the rest, so every image gets its
// own lines. `controller` and `ybTime` are passed through to VerifyImage unchanged.
int Verify(const TProject& project, const QStringList& images, int controller, uint8_t ybTime,
           QTextStream& out) {
    bool failed = false;
    for (const QString& file : images) {
        const TImageVerification result =
            VerifyImage(project, FileReader::ReadFile(file), ybTime, controller);
        if (result.Matches()) {
            // Counted from 1, as the image check window counts.
            out << file << ": образ соответствует проекту (контроллер " << result.Controller + 1
                << ")\n";
            continue;
        }
        // One file with any damage or difference is enough to make the whole command return 1.
        failed = true;
        for (const TImageDamage& damage : result.Damages)
            out << file << ": повреждение: " << damage.Text() << '\n';
        for (const TImageDifference& difference : result.Differences)
            out << file << ": " << difference.Text() << '\n';
    }
    return failed ? 1 : 0;
}

}  // namespace ImageCommands
