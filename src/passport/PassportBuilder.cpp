/*
 * Turns a project into a printable passport: a title block, sign-off roles and ten sections made
 * of text, table, figure and picture blocks. TPassportBuilder runs the project check and builds
 * the controller images once in its constructor, and its section methods read those results and
 * the project in the fixed order Build lists them. Picture blocks carry a paint function that
 * captures the image or chart objects it draws, not the builder, so they can be painted after
 * Build returns; cycle charts also carry a function that lays them out anew for a given width.
 * Passport::Build is the entry point and Passport::ImageChecksum formats the images table's
 * checksum column.
 */
#include "passport/PassportBuilder.h"

#include "diagram/DiagramPainter.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageFormat.h"
#include "model/CycleTimeline.h"
#include "model/OleDateTime.h"
#include "model/Project.h"
#include "model/ZMRTypes.h"
#include "platform/Exception.h"
#include "scheme/PhaseScheme.h"
#include "scheme/SchemePainting.h"
#include "textform/TextFormNames.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#ifndef ZMR3_VERSION
// Left empty when the build defines no version, so the title's version field is then blank.
#define ZMR3_VERSION ""
#endif

namespace {

// The plan is drawn as the scheme window's canvas shows it, each of its pixels this many
// pixels wide, so that lines stay crisp on paper; the phase scheme's smaller pictures need
// fewer.
constexpr int kPlanEnlargement = 2;
constexpr int kPhasePictureEnlargement = 2;

// The canvas picture enlarged, as a picture of the passport.
TPassportPicture CanvasPicture(const QString& name, const QString& title, const QImage& canvas,
                               int enlargement) {
    // Fast transformation copies each canvas pixel into an enlargement-by-enlargement block; an
    // 800×600 canvas at 2 becomes 1600×1200.
    const QImage image = canvas.scaled(canvas.size() * enlargement, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
    // The last member is left empty here, where CyclePicture puts its function that lays the chart
    // out for a new width.
    return {name,
            title,
            image.size(),
            [image](QPainter& painter, const QRect& area) { painter.drawImage(area, image, area); },
            0,
            0,
            1,
            true,
            {}};
}

QString Seconds(int seconds) {
    return QStringLiteral("%1 с").arg(seconds);
}

// Marks an empty cell or a missing value throughout the passport.
QString Dash() {
    return QStringLiteral("—");
}

// A timing chart on paper: seconds this many of its pixels wide as it comes, and as wide as the
// sheet makes them within these bounds.
constexpr double kSheetSecond = 12;
constexpr double kNarrowestSecond = 2;
constexpr double kWidestSecond = 30;

// Cycle c's timing chart; laid out anew, it spreads its seconds over the width it is given.
TPassportPicture CyclePicture(std::shared_ptr<const TCycleTimeline> timeline, int c,
                              const QString& caption, double second) {
    // The diagram is built from *timeline, and both lambdas capture the timeline beside the
    // diagram so that it lives as long as the picture.
    auto diagram =
        std::make_shared<TDiagramPainter>(*timeline, caption, TDiagramStyle::Sheet(second));
    return {QStringLiteral("cycle-%1").arg(c + 1),
            QStringLiteral("Диаграмма цикла %1").arg(c + 1),
            diagram->Size(),
            [timeline, diagram](QPainter& painter, const QRect& area) {
                diagram->Paint(painter, area);
            },
            diagram->ChartLeft(),
            diagram->RowsTop(),
            diagram->RowRect(0).height(),
            false,
            [timeline, diagram, c, caption](int width) {
                // Rounds the width per second down to a quarter pixel, then bounds it: 7.38 gives
                // floor(29.52) / 4 = 7.25, 1.3 gives 1.25 and is raised to 2, and 40 is cut to 30.
                const double fitted = std::clamp(std::floor(diagram->SecondWidthFor(width) * 4) / 4,
                                                 kNarrowestSecond, kWidestSecond);
                // The new picture carries its own relayout function, so a chart can be fitted
                // again any number of times.
                return CyclePicture(timeline, c, caption, fitted);
            }};
}

class TPassportBuilder {
public:
    // Runs the project check and builds the images once; sources is held by reference and must
    // outlive the builder, which Passport::Build satisfies by building at once.
    TPassportBuilder(const TProject& project, const TPassportSources& sources)
        : project_(project),
          sources_(sources),
          findings_(CheckProject(project, sources.Check)),
          images_(BuildImages(project, project.ImageOptions(), sources.Check.YBTime)) {}

    TPassport Build() const;

private:
    std::vector<TPassportField> TitleFields() const;
    TPassportSection Plan() const;
    TPassportSection PhaseMovements() const;
    TPassportSection Controllers() const;
    QStringList OutputRow(const TControllerOutput& output) const;
    TPassportSection Directions() const;
    TPassportTable TactTimes() const;
    TPassportSection Conflicts() const;
    TPassportSection Phases() const;
    void AddPhaseList(TPassportSection& section, const QString& title,
                      const TPhaseList& list) const;
    TPassportTable Tact(const TPhase& phase) const;
    TPassportSection Cycles() const;
    TPassportSection Plans() const;
    TPassportSection Findings() const;
    TPassportSection Images() const;

    QString PhaseTitle(const TPhaseList& list, const TPhase& phase) const;

    const TProject& project_;
    const TPassportSources& sources_;
    std::vector<TFinding> findings_;
    std::vector<TImageResult> images_;
};

TPassport TPassportBuilder::Build() const {
    TPassport passport;
    passport.Title = QStringLiteral("Паспорт объекта");
    passport.Fields = TitleFields();
    passport.SignOff = {QStringLiteral("Разработал"), QStringLiteral("Проверил"),
                        QStringLiteral("Утвердил")};
    // Each section method runs once, and the order here is the order of the sections in the
    // passport.
    passport.Sections = {Plan(),   PhaseMovements(), Controllers(), Directions(), Conflicts(),
                         Phases(), Cycles(),      Plans(),       Findings(),   Images()};
    return passport;
}

// Each field pairs a fixed key and a label with its value; the check status is summarised from the
// same findings the findings section lists.
std::vector<TPassportField> TPassportBuilder::TitleFields() const {
    return {
        {QStringLiteral("object"), QStringLiteral("Объект"), project_.Name()},
        {QStringLiteral("systemId"), QStringLiteral("Системный идентификатор"),
         QString::number(project_.SystemID())},
        {QStringLiteral("file"), QStringLiteral("Файл проекта"), sources_.FileName},
        {QStringLiteral("date"), QStringLiteral("Дата"),
         sources_.Date.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("version"), QStringLiteral("Версия программы"),
         QStringLiteral(ZMR3_VERSION)},
        {QStringLiteral("status"), QStringLiteral("Проверка проекта"), FindingsSummary(findings_)},
    };
}

TPassportSection TPassportBuilder::Plan() const {
    // The scheme is rendered with the application font even without a loaded plan picture, so a
    // passport always has the plan; the note only says the underlay is missing.
    const TPassportPicture picture = CanvasPicture(
        QStringLiteral("plan"), QStringLiteral("План перекрестка"),
        SchemePainting::RenderScheme(project_.Scheme(), QGuiApplication::font()), kPlanEnlargement);
    TPassportSection section{QStringLiteral("plan"), QStringLiteral("План перекрестка"), {}};
    if (project_.Scheme().PlanPicture().isEmpty())
        section.Blocks.push_back(TPassportText{QStringLiteral("Подложка плана не загружена.")});
    section.Blocks.push_back(picture);
    return section;
}

// A picture per phase with the trajectories of the rows it opens, list by list.
TPassportSection TPassportBuilder::PhaseMovements() const {
    TPassportSection section{QStringLiteral("phaseScheme"),
                             QStringLiteral("Схема пофазного разъезда"), {}};
    if (!project_.Scheme().HasObjects()) {
        section.Blocks.push_back(
            TPassportText{QStringLiteral("Траектории движения на схеме не нарисованы.")});
        return section;
    }
    // Counts across all groups, so picture names run phase-1, phase-2 and so on through the whole
    // section and never repeat.
    int number = 0;
    for (const PhaseScheme::TGroup& group :
         PhaseScheme::Build(project_, QGuiApplication::font())) {
        section.Blocks.push_back(TPassportText{group.Title, true});
        TPassportFigures figures;
        for (const PhaseScheme::TPicture& picture : group.Pictures)
            figures.Figures.push_back(
                {picture.Title,
                 picture.HasTrajectories ? QString() : PhaseScheme::NoTrajectoriesText(),
                 CanvasPicture(QStringLiteral("phase-%1").arg(++number), picture.Title,
                               picture.Image, kPhasePictureEnlargement)});
        section.Blocks.push_back(figures);
    }
    return section;
}

TPassportSection TPassportBuilder::Controllers() const {
    TPassportSection section{QStringLiteral("controllers"), QStringLiteral("Контроллеры"), {}};
    const TControllerList& controllers = project_.Controllers();
    // With no controllers only the note is added, as the loop below does not run.
    if (controllers.Count() == 0)
        section.Blocks.push_back(TPassportText{QStringLiteral("Контроллеров нет.")});
    for (int c = 0; c < controllers.Count(); ++c) {
        const TController& controller = *controllers[c];
        // The heading gives the controller's number from 1, its model's description and its lamp
        // type, LED or incandescent.
        section.Blocks.push_back(TPassportText{
            QStringLiteral("Контроллер %1: %2, лампы %3")
                .arg(c + 1)
                .arg(controller.Model().Description(), controller.IsLED()
                                                           ? QStringLiteral("светодиодные")
                                                           : QStringLiteral("накаливания")),
            true});
        TPassportTable outputs{{QStringLiteral("Выход"), QStringLiteral("Направление"),
                                QStringLiteral("Лампа"), QStringLiteral("Контроль")},
                               {}};
        // One row per model output, as OutputRow describes.
        for (int o = 0; o < controller.OutputCount(); ++o)
            outputs.Rows.push_back(OutputRow(*controller.Outputs(o)));
        section.Blocks.push_back(outputs);
    }
    return section;
}

// The output's name, the row of the first signal of its direction that has the output's lamp
// slot, the slot's lamp and whether that lamp is monitored.
QStringList TPassportBuilder::OutputRow(const TControllerOutput& output) const {
    const QString name = output.ModelOutput().Description();
    // Only an output bound to a TTrendGroup has a row and a slot; any other binding, or none,
    // leaves three dashes.
    const auto* direction = dynamic_cast<const TTrendGroup*>(output.Direction());
    if (direction == nullptr) return {name, Dash(), Dash(), Dash()};
    const int slot = direction->SlotOf(&output);
    const TTrend* signal = direction->SignalWithSlot(slot);
    // No signal of the direction has this slot, so only the slot letter can be given.
    if (signal == nullptr) return {name, Dash(), ZMRTypes::SlotLetter(slot), Dash()};
    QString monitoring = Dash();
    // Monitoring is named only for the red and green slots; other slots read a dash.
    if (slot == lsRed && signal->RedMonitoring()) monitoring = QStringLiteral("красный");
    if (slot == lsGreen && signal->GreenMonitoring()) monitoring = QStringLiteral("зеленый");
    // A tram's stop signal has no row of its own.
    const TDirectionList& directions = project_.Directions();
    const int row = directions.RowOf(signal);
    return {name, row < 0 ? Dash() : directions.RowName(row), ZMRTypes::SlotLetter(slot),
            monitoring};
}

TPassportSection TPassportBuilder::Directions() const {
    TPassportSection section{QStringLiteral("directions"), QStringLiteral("Направления"), {}};
    const TDirectionList& directions = project_.Directions();
    const TControllerList& controllers = project_.Controllers();
    TPassportTable rows{{QStringLiteral("Ряд"), QStringLiteral("Тип"), QStringLiteral("Выходы"),
                         QStringLiteral("Контроль")},
                        {}};
    for (int row = 0; row < directions.RowCount(); ++row) {
        const TTrend* signal = directions.SignalByRow(row);
        QStringList outputs;
        for (int slot = 0; slot < kLampSlotCount; ++slot) {
            // Only slots the signal's kind has get an entry, so a row lists one output per lamp
            // slot of its kind.
            if (!ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal->Kind()), slot)) continue;
            // An empty output name shows as a dash.
            const QString output = controllers.OutputName(signal->Group().Output(slot));
            outputs << QStringLiteral("%1: %2").arg(ZMRTypes::SlotLetter(slot),
                                                    output.isEmpty() ? Dash() : output);
        }
        QStringList monitoring;
        if (signal->RedMonitoring()) monitoring << QStringLiteral("красный");
        if (signal->GreenMonitoring()) monitoring << QStringLiteral("зеленый");
        // Columns: row name, the group's type name, the slot outputs joined by commas, and the
        // monitored lamps or a dash.
        rows.Rows.push_back(
            {directions.RowName(row), signal->Group().TypeName(),
             outputs.join(QStringLiteral(", ")),
             monitoring.isEmpty() ? Dash() : monitoring.join(QStringLiteral(", "))});
    }
    section.Blocks.push_back(rows);
    section.Blocks.push_back(TPassportText{QStringLiteral("Времена тактов, с"), true});
    section.Blocks.push_back(TactTimes());
    return section;
}

// A column for every tact state some signal's kind can take, whether or not any signal uses it,
// so that a state not used reads "—" rather than going missing.
TPassportTable TPassportBuilder::TactTimes() const {
    static constexpr int kTactStates[] = {ssGreenFlashing, ssYellow, ssLeadingRed, ssRedYellow,
                                          ssLeadingGreen};
    const TDirectionList& directions = project_.Directions();
    std::vector<int> states;
    // A state gets a column once the first row whose signal accepts it is found; the break stops
    // the search so no state is added twice.
    for (int state : kTactStates)
        for (int row = 0; row < directions.RowCount(); ++row)
            if (directions.SignalByRow(row)->IsValidState(state)) {
                states.push_back(state);
                break;
            }
    TPassportTable table{{QStringLiteral("Ряд")}, {}, true};
    for (int state : states) table.Header << ZMRTypes::StateName(state);
    for (int row = 0; row < directions.RowCount(); ++row) {
        const TTrend* signal = directions.SignalByRow(row);
        QStringList cells{directions.RowName(row)};
        for (int state : states)
            cells << (signal->TactStatePresent(state) ? QString::number(signal->TactTime(state))
                                                      : Dash());
        table.Rows.push_back(cells);
    }
    return table;
}

TPassportSection TPassportBuilder::Conflicts() const {
    TPassportSection section{QStringLiteral("conflicts"), QStringLiteral("Конфликты"), {}};
    const TDirectionList& directions = project_.Directions();
    TPassportTable matrix{{QStringLiteral("Ряд")}, {}, true};
    bool any = false;
    for (int row = 0; row < directions.RowCount(); ++row) {
        matrix.Header << directions.RowName(row);
        QStringList cells{directions.RowName(row)};
        // Every pair is asked, the diagonal and both halves included, so the matrix shows whatever
        // HasConflict returns for each order of the two rows.
        for (int other = 0; other < directions.RowCount(); ++other) {
            const bool conflict =
                directions.SignalByRow(row)->HasConflict(*directions.SignalByRow(other));
            // any records whether some cell is marked; without one the matrix is dropped in favour
            // of a note.
            any = any || conflict;
            cells << (conflict ? QStringLiteral("×") : QString());
        }
        matrix.Rows.push_back(cells);
    }
    if (any)
        section.Blocks.push_back(matrix);
    else
        section.Blocks.push_back(TPassportText{QStringLiteral("Конфликты не заданы.")});
    return section;
}

QString TPassportBuilder::PhaseTitle(const TPhaseList& list, const TPhase& phase) const {
    // Names a phase by the title of its step in the list, so the phase tables, tact headings and
    // cycle columns call it the same.
    return list.StepTitle(list.StepOfPhase(&phase, true), true);
}

TPassportSection TPassportBuilder::Phases() const {
    TPassportSection section{QStringLiteral("phases"), QStringLiteral("Фазы"), {}};
    const TPhaseStg& phases = project_.Phases();
    // The work and dispatcher lists are always listed, even when empty; the call lists of devices
    // 1 and 2 only when they have call support.
    AddPhaseList(section, QStringLiteral("Рабочие фазы"), phases.WorkList());
    AddPhaseList(section, QStringLiteral("Диспетчерские фазы"), phases.DispatcherList());
    for (int device = 1; device <= 2; ++device)
        if (phases.CallList(device).HasCallSupport())
            AddPhaseList(section, QStringLiteral("Фазы вызова ТВП%1").arg(device),
                         phases.CallList(device));
    return section;
}

void TPassportBuilder::AddPhaseList(TPassportSection& section, const QString& title,
                                    const TPhaseList& list) const {
    section.Blocks.push_back(TPassportText{title, true});
    // The list's heading is added first, so an empty list shows its heading over a note and no
    // table.
    if (list.Count() == 0) {
        section.Blocks.push_back(TPassportText{QStringLiteral("Фаз нет.")});
        return;
    }
    const TDirectionList& directions = project_.Directions();
    TPassportTable table{{QStringLiteral("Фаза"), QStringLiteral("Tmin, с"),
                          QStringLiteral("Промтакт, с"), QStringLiteral("Открыты")},
                         {}};
    for (const TPhase* phase : list) {
        QStringList open;
        for (int row = 0; row < directions.RowCount(); ++row)
            if (phase->IsOpen(directions.SignalByRow(row))) open << directions.RowName(row);
        table.Rows.push_back({PhaseTitle(list, *phase), QString::number(phase->Tmin()),
                              QString::number(phase->TactLength()),
                              open.isEmpty() ? Dash() : open.join(QLatin1Char(' '))});
    }
    section.Blocks.push_back(table);
    // A second pass adds, after the table, a heading and a step table for each phase whose
    // intermediate tact has steps, naming the phase it leads to.
    for (const TPhase* phase : list) {
        if (phase->TactStepCount() == 0) continue;
        section.Blocks.push_back(
            TPassportText{QStringLiteral("Промежуточный такт %1 → %2, %3")
                              .arg(PhaseTitle(list, *phase), PhaseTitle(list, phase->NextPhase()),
                                   Seconds(phase->TactLength()))});
        section.Blocks.push_back(Tact(*phase));
    }
}

// A column per tact step with its length; a row for every signal that is not red all through
// the tact (the others are named below the table by omission).
TPassportTable TPassportBuilder::Tact(const TPhase& phase) const {
    const TDirectionList& directions = project_.Directions();
    TPassportTable table{{QStringLiteral("Ряд")}, {}};
    // Header step numbers and TactStepLength count from 1, while the cell loop passes
    // SignalStateAt steps from 0; both run TactStepCount times, so column k + 1 holds step k.
    for (int step = 1; step <= phase.TactStepCount(); ++step)
        table.Header << QStringLiteral("%1: %2").arg(step).arg(Seconds(phase.TactStepLength(step)));
    for (int row = 0; row < directions.RowCount(); ++row) {
        const TTrend& signal = *directions.SignalByRow(row);
        QStringList cells{directions.RowName(row)};
        bool red = true;
        for (int step = 0; step < phase.TactStepCount(); ++step) {
            const int state = phase.SignalStateAt(signal, step);
            // red stays true only while every step is red or extra red; such rows are left out.
            red = red && (state == ssRed || state == ssExtraRed);
            cells << ZMRTypes::StateName(state);
        }
        if (!red) table.Rows.push_back(cells);
    }
    return table;
}

TPassportSection TPassportBuilder::Cycles() const {
    TPassportSection section{QStringLiteral("cycles"), QStringLiteral("Циклы"), {}};
    const TPhaseList& list = project_.Phases().WorkList();
    // With no cycles only the note is added.
    if (project_.CycleCount() == 0)
        section.Blocks.push_back(TPassportText{QStringLiteral("Циклов нет.")});
    for (int c = 0; c < project_.CycleCount(); ++c) {
        const QString name = project_.Cycles().Cycles(c)->Name();
        section.Blocks.push_back(TPassportText{
            QStringLiteral("Цикл %1 «%2», %3").arg(c + 1).arg(name, list.CycleTime(c)), true});
        // A column per phase: a few lines however many phases run, beside a chart that shows
        // the same times.
        TPassportTable durations{{QStringLiteral("Фаза")}, {}};
        QStringList starts{QStringLiteral("Начало, с")};
        QStringList lengths{QStringLiteral("Длительность, с")};
        QStringList tacts{QStringLiteral("Промтакт, с")};
        // Each phase starts after the durations and tacts of those before it: a 20 s phase with a
        // 3 s tact followed by a 30 s phase gives starts 0 and 23.
        int start = 0;
        for (const TPhase* phase : list) {
            durations.Header << PhaseTitle(list, *phase);
            starts << QString::number(start);
            lengths << QString::number(phase->Duration(c));
            tacts << QString::number(phase->TactLength());
            start += phase->Duration(c) + phase->TactLength();
        }
        // The three rows follow the header's phase columns.
        durations.Rows = {starts, lengths, tacts};
        section.Blocks.push_back(durations);
        // The chart starts at kSheetSecond pixels per second; its relayout function may later fit
        // it to another width.
        section.Blocks.push_back(
            CyclePicture(std::make_shared<TCycleTimeline>(list, c), c,
                         QStringLiteral("%1, %2").arg(name, list.CycleTime(c)), kSheetSecond));
    }
    return section;
}

TPassportSection TPassportBuilder::Plans() const {
    TPassportSection section{QStringLiteral("plans"), QStringLiteral("Планы"), {}};
    const TPlans& plans = project_.Plans();
    // Day plan entries show their time, marked when disabled, and their cycle's name, or a dash
    // when the entry has no cycle.
    for (int p = 0; p < plans.DayPlanCount(); ++p) {
        const TDayPlan& plan = *plans.DayPlans(p);
        section.Blocks.push_back(TPassportText{
            QStringLiteral("Суточный план %1 «%2»").arg(p + 1).arg(plan.Name()), true});
        TPassportTable table{{QStringLiteral("Время"), QStringLiteral("Цикл")}, {}};
        for (int e = 0; e < plan.Count(); ++e) {
            const TDayPlanItem& entry = *plan.Entries(e);
            QString time = TextFormNames::TimeText(entry.Time());
            if (!entry.Enabled()) time += QStringLiteral(" (выключено)");
            table.Rows.push_back({time, entry.Cycle() ? entry.Cycle()->Name() : Dash()});
        }
        section.Blocks.push_back(table);
    }
    // Week plan rows give each entry's weekday and day plan, with a dash where the day plan is
    // unset.
    for (int p = 0; p < plans.WeekPlanCount(); ++p) {
        const TWeekPlan& plan = *plans.WeekPlans(p);
        section.Blocks.push_back(TPassportText{
            QStringLiteral("Недельный план %1 «%2»").arg(p + 1).arg(plan.Name()), true});
        TPassportTable table{{QStringLiteral("День недели"), QStringLiteral("Суточный план")}, {}};
        for (int e = 0; e < plan.Count(); ++e) {
            const TDayPlan* dayPlan = plan.Entries(e)->DayPlan();
            table.Rows.push_back(
                {WeekdayName(plan.Entries(e)->Day()), dayPlan ? dayPlan->Name() : Dash()});
        }
        section.Blocks.push_back(table);
    }
    // The single year plan follows under its own heading; its dates drop the year, as each entry
    // lies within the plan year.
    const TYearPlan& year = plans.YearPlan();
    section.Blocks.push_back(TPassportText{QStringLiteral("Годовой план"), true});
    TPassportTable table{{QStringLiteral("Дата"), QStringLiteral("Недельный план")}, {}};
    for (int e = 0; e < year.Count(); ++e) {
        // A week plan destroyed while referred to leaves a null pointer, shown as a dash.
        const TWeekPlan* weekPlan = year.Entries(e)->WeekPlan();
        table.Rows.push_back(
            {OleDateTime::ToDate(year.Entries(e)->Date()).toString(QStringLiteral("dd.MM")),
             weekPlan ? weekPlan->Name() : Dash()});
    }
    section.Blocks.push_back(table);
    return section;
}

TPassportSection TPassportBuilder::Findings() const {
    TPassportSection section{QStringLiteral("findings"), QStringLiteral("Результаты проверки"), {}};
    // With no findings only the note is added; otherwise there is one severity and message row per
    // finding, in the order CheckProject gave them.
    if (findings_.empty()) {
        section.Blocks.push_back(TPassportText{QStringLiteral("Ошибок нет.")});
        return section;
    }
    TPassportTable table{{QStringLiteral("Важность"), QStringLiteral("Сообщение")}, {}};
    for (const TFinding& finding : findings_)
        table.Rows.push_back({SeverityText(finding.Severity), finding.Message});
    section.Blocks.push_back(table);
    return section;
}

TPassportSection TPassportBuilder::Images() const {
    TPassportSection section{QStringLiteral("images"), QStringLiteral("Образы контроллеров"), {}};
    TPassportTable table{{QStringLiteral("Контроллер"), QStringLiteral("Размер, байт"),
                          QStringLiteral("Контрольная сумма")},
                         {}};
    for (size_t c = 0; c < images_.size(); ++c) {
        const TImageResult& result = images_[c];
        QString error;
        // The stored exception is rethrown only to read its message: a project Exception gives
        // Message(), any other std::exception its what(); other types pass out of Build.
        try {
            if (result.Error) std::rethrow_exception(result.Error);
        } catch (const Exception& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // Controllers are numbered from 1 by their place in images_.
        const QString controller = QString::number(c + 1);
        // An empty error means the image was built, and its size and checksum are shown.
        if (error.isEmpty())
            table.Rows.push_back({controller, QString::number(result.Image.size()),
                                  Passport::ImageChecksum(result.Image)});
        else
            table.Rows.push_back({controller, Dash(), QStringLiteral("не построен: ") + error});
    }
    // The table is built in any case but replaced by a note when there are no images.
    if (images_.empty())
        section.Blocks.push_back(TPassportText{QStringLiteral("Контроллеров нет.")});
    else
        section.Blocks.push_back(table);
    return section;
}

}  // namespace

namespace Passport {

TPassport Build(const TProject& project, const TPassportSources& sources) {
    return TPassportBuilder(project, sources).Build();
}

QString ImageChecksum(const QByteArray& image) {
    // The body leaves out the trailing kChecksumLength bytes; max keeps the length at 0 for a
    // shorter image, giving an empty body.
    const auto body = QByteArrayView(image).first(
        std::max<qsizetype>(0, image.size() - ImageFormat::kChecksumLength));
    // The sum is written as at least four hex digits, zero-padded and upper-cased: 0x2af becomes
    // 02AF.
    return QStringLiteral("%1").arg(ImageFormat::ByteSum(body), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace Passport
