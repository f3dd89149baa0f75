#pragma once

// What the indexes of the image lists stand for (see ImageList.h). Pages pass these to the
// painters and menus; computed indexes (a kind, a slot, a state) are offsets from a First.

// ImageList1: the main window's commands.
namespace MainImages {
enum : int {
    New = 0,
    Open = 1,
    Save = 2,
    SaveAs = 3,
    Passport = 4,
    Plus = 5,
    Minus = 6,
    Help = 7,
    Exit = 8,
    Export = 9,
    Scheme = 10,
    About = 11,
    Undo = 12,
    Redo = 13,
    Diagram = 14,
};
}

// ilTrends.
namespace TrendsImages {
enum : int {
    ClosingTacts = 0,     // header over the tact times of states 2, 3, 4
    OpeningTacts = 1,     // header over the tact times of states 7, 8
    Monitoring = 2,       // the spare monitoring column
    LampFirst = 3,        // + lamp slot 0..6; 3, 4, 5 also mark an output's monitoring
    RedOnlyOutput = 3,    // output with red monitoring only
    PlainOutput = 4,      // output with no monitoring
    GreenOnlyOutput = 5,  // output with green monitoring only
    RedMonitoring = 10,
    GreenMonitoring = 11,
    GreenFlashingTact = 12,
    YellowTact = 13,
    LeadingRedTact = 14,
    RedYellowTact = 15,
    LeadingGreenTact = 16,
    KindFirst = 17,  // + signal kind 0..9
    UsedController = 27,
    BothMonitoringOutput = 28,
};
}

// ilPopupTrends: the add-direction menu.
namespace PopupTrendsImages {
enum : int {
    Transport = 2,
    Walkman = 3,
    WalkmanGB = 4,
    Arrow = 5,
    Tram = 6,
    ArrowGB = 7,
};
}

// ilPhases: a signal's state in a phase grid cell.
namespace PhaseImages {
enum : int {
    Open = 0,
    GreenFlashing = 1,
    Yellow = 2,
    Closed = 3,
    RedYellow = 4,
    Closing = 5,
    Opening = 6,
};
}

// ilAnchor: plan trees and their menus.
namespace AnchorImages {
enum : int {
    Used = 1,  // the object is referred to
    LampsOffCycle = 3,
    YellowFlashingCycle = 4,
    Cycle = 5,
    DayPlan = 6,
    WeekPlan = 7,
};
}

// TrendImages: the scheme tree. A point's picture is a shape plus a colour offset.
namespace SchemeTreeImages {
enum : int {
    FirstPointWithHead = 0,
    LastPointWithHead = 1,
    FirstPoint = 2,
    MiddlePoint = 3,
    LastPoint = 4,
    SelectedObjectOffset = 0,   // the trajectory is the canvas's selected object
    SelectedPointOffset = 5,    // the trajectory's selected point
    UnselectedLimeOffset = 10,  // nothing selected, or the trajectory is drawn in lime
    OtherOffset = 15,
    LimeTrajectory = 20,  // drawn in lime, or any trajectory while nothing is selected
    SelectedTrajectory = 21,
    OtherTrajectory = 22,
    Label = 23,
};
}

// ilScheme: the scheme window's commands.
namespace SchemeImages {
enum : int {
    HideEditor = 0,
    ShowEditor = 1,
    LoadPlan = 2,
    ClearPlan = 3,
    PlusCurve = 4,
    MinusCurve = 5,
    HideScheme = 6,
};
}
