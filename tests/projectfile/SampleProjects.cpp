/*
 * Builds the shared fixtures for the project-file tests: a workspace that lives for the whole
 * process, a project that sets a non-default value in most parts of the model, and helpers that
 * read and patch the file's little-endian header fields. Patched and WithCRC recompute the Kermit
 * CRC in the last two bytes, so a patched file fails on the patched field and not on its checksum.
 */
#include "SampleProjects.h"

#include "ProjectFixture.h"
#include "model/OleDateTime.h"
#include "projectfile/Kermit16CRC.h"

// A function-local static, built on the first call and shared by every later test, so a test that
// changes its open project has to restore it.
TWorkspace& SampleWorkspace() {
    static TWorkspace workspace(SampleModels(), 3);
    return workspace;
}

// Every call builds a new project, so tests may change the one they get without affecting others.
std::unique_ptr<TProject> RichProject() {
    auto project = SampleWorkspace().CreateProject();
    TProject& p = *project;
    p.SetName(QStringLiteral("Перекресток Ленина и Мира"));
    p.SetSystemID(42);
    p.SetAllRedTime(5);
    p.Controllers().AddController(Model16());
    p.Controllers().AddController(Model8L())->SetLampType(ltLED);
    TDirectionList& directions = p.Directions();
    // Six directions of different kinds, so that each kind byte and each slot layout appears in
    // the file.
    for (int kind : {skTransport, skWalkman, skWalkmanGB, skArrow, skTramLeft, skArrowGB})
        directions.AddDirection(kind);
    for (int row = 0; row < directions.RowCount(); ++row) {
        TTrend& signal = *directions.SignalByRow(row);
        // State and time pairs that vary with the row, so a read that mixes up rows gives
        // different tact times.
        SetTactTimes(signal, {{2, 6 + row % 3}, {3, 3}, {4, row % 2}, {7, 2}, {8, row % 2}});
        signal.SetTransitionTime(2, static_cast<uint8_t>(5 + row));
        signal.SetTransitionTime(7, 1);
    }
    directions[0]->Signals(0)->SetGreenMonitoring(false);
    TTrend::SetConflict(*directions.SignalByRow(0), *directions.SignalByRow(1), true);
    TTrend::SetConflict(*directions.SignalByRow(3), *directions.SignalByRow(0), true);
    TTrend::SetConflict(*directions[4]->Signals(3), *directions.SignalByRow(2), true);

    TPhaseStg& phases = p.Phases();
    TPhaseList& work = phases.WorkList();
    work.First()->SetOpen(directions.SignalByRow(0), true);
    work.Append(false)->SetOpen(directions.SignalByRow(1), true);
    TPhase* third = work.Append(false);
    third->SetOpen(directions.SignalByRow(5), true);
    third->SetOpen(directions.SignalByRow(2), true);
    third->SetTmin(12);
    third->SetNumber(20);

    // Call support on both call lists gives the project two call devices, and the second list has
    // two phases so that its count is not 1.
    phases.CallList(1).SetCallSupport(true);
    TPhase* call = phases.CallList(1).AddPhase(1, false);
    call->SetOpen(directions.SignalByRow(1), true);
    phases.CallList(2).SetCallSupport(true);
    phases.CallList(2).AddPhase(1, false)->SetTmin(4);
    phases.CallList(2).AddPhase(2, false);
    phases.DispatcherList().Append(false)->SetOpen(directions.SignalByRow(3), true);

    p.NewCycle()->SetName(QStringLiteral("Утро"));
    p.NewCycle()->SetName(QStringLiteral("Вечер"));
    work[0]->SetDuration(0, 30);
    work[2]->SetDuration(1, 45);

    TPlans& plans = p.Plans();
    TDayPlan& day = *plans.DayPlans(0);
    day.Entries(0)->SetCycle(p.Cycles().Cycles(0));
    TDayPlanItem* evening = day.AddEntryAfter(0);
    evening->SetTime(OleDateTime::FromTime(QTime(18, 30)));
    evening->SetEnabled(false);
    evening->SetCycle(&p.Cycles().JMCycle());
    day.AddEntryAfter(1)->SetCycle(p.Cycles().Cycles(1));
    TDayPlan& weekend = *plans.NewDayPlan(p.Cycles().OSCycle());
    weekend.SetName(QStringLiteral("Выходной"));
    // Day 5 is Saturday, given that the damage test treats 7 as past Sunday, which makes the days
    // 0 to 6.
    TWeekPlanItem* saturday = plans.WeekPlans(0)->AddEntryAfter(0);
    saturday->SetDay(5);
    saturday->SetDayPlan(&weekend);
    plans.NewWeekPlan();
    plans.YearPlan().AddEntryAfter(0)->SetWeekPlan(plans.WeekPlans(1));

    p.SetImageOptions(ioQuickCall | ioCalcTProm);
    // Bytes that do not decode as a picture: they are kept as they are.
    p.Scheme().SetPlanPicture(QByteArray("GIF89a-picture-bytes"));
    p.Scheme().InsertTemplate(0, 5);
    p.Scheme().InsertLabel(0);
    p.Scheme().InsertTemplate(4, 13);
    return project;
}

// Reads four bytes at the offset, low byte first: the bytes 7D 00 00 00 give 125.
uint32_t HeaderU32(const QByteArray& file, int offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(file[offset + i]);
    return value;
}

// Writes the value low byte first, mirroring HeaderU32.
void SetU32(QByteArray& file, int offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>(value >> (8 * i));
}

// Drops the two CRC bytes, computes the Kermit CRC over the rest and appends it low byte first.
// The Kermit test shows that a CRC over data followed by its own CRC in that order comes out 0.
QByteArray WithCRC(QByteArray file) {
    file.chop(2);
    const uint16_t crc = Kermit16CRC(file);
    file.append(static_cast<char>(crc & 0xFF));
    file.append(static_cast<char>(crc >> 8));
    return file;
}

// Patches a copy, so the good file stays unchanged for the next case.
QByteArray Patched(const QByteArray& file, const std::function<void(QByteArray&)>& patch) {
    QByteArray copy = file;
    patch(copy);
    return WithCRC(copy);
}
