#pragma once

#include <cstdint>

// The programmer's command numbers and help contexts. The framework's own standard commands
// (cmQuit 1 to cmCancel 11) and its help context 0 are the framework's and are not repeated
// here. All commands that can be disabled are below 256, the size of a command set.

// Menu, hot-key and status-line commands.
inline constexpr std::uint16_t cmNewCodeplug = 100;
inline constexpr std::uint16_t cmLoadCodeplug = 101;
inline constexpr std::uint16_t cmSaveCodeplug = 102;
inline constexpr std::uint16_t cmPrintCodeplug = 103;
inline constexpr std::uint16_t cmSetupGeneral = 104;
inline constexpr std::uint16_t cmSetupColor = 105;
inline constexpr std::uint16_t cmDeleteCodeplug = 106;
inline constexpr std::uint16_t cmLockProgrammer = 108;
inline constexpr std::uint16_t cmAbout = 109;
inline constexpr std::uint16_t cmExitProgrammer = 110;
inline constexpr std::uint16_t cmAllOptions = 111;
inline constexpr std::uint16_t cmStandardOptions = 112;
inline constexpr std::uint16_t cmTimeDateOptions = 113;
inline constexpr std::uint16_t cmAlertOptions = 114;
inline constexpr std::uint16_t cmAddressOptions = 115;
inline constexpr std::uint16_t cmTerminalOptions = 116;
inline constexpr std::uint16_t cmReadPager = 120;
inline constexpr std::uint16_t cmProgramSingle = 121;
inline constexpr std::uint16_t cmProgramSequential = 122;

// Commands inside dialogs.
inline constexpr std::uint16_t cmResetPalette = 14; // Setup Color's Reset button
inline constexpr std::uint16_t cmSaveOptions = 15;  // an option window's Save button

// Broadcasts between the application, the option windows and the help window. The queries
// for the option group table and the field list, cmGetGroupTable (2001) and cmGetFieldList
// (2002), are asked and answered through TableQueries.h (programmer/codeplug/tables).
inline constexpr std::uint16_t cmResizeWindow = 2000;
inline constexpr std::uint16_t cmGeneralHelp = 255;

// Option groups: one option window each. A group number sent to the desktop asks for the
// window that shows it.
inline constexpr std::uint16_t gpStandard = 1000;
inline constexpr std::uint16_t gpTimeDate = 1001;
inline constexpr std::uint16_t gpAlert = 1002;
inline constexpr std::uint16_t gpAddress = 1003;
inline constexpr std::uint16_t gpTerminal = 1004;

// Help contexts while a window is dragged. 1, by the mouse on the title bar, is the
// framework's own hcDragging.
inline constexpr std::uint16_t hcResizing = 2;   // by the keyboard after Ctrl-F5
inline constexpr std::uint16_t hcCornerDrag = 3; // by the mouse on the corner

// The help window: 1000 while a topic is shown (F1 switches to the general topic), 1001
// while the general topic is shown.
inline constexpr std::uint16_t hcHelpTopic = 1000;
inline constexpr std::uint16_t hcHelpGeneral = 1001;

// Menus and their entries.
inline constexpr std::uint16_t hcFileMenu = 1002;
inline constexpr std::uint16_t hcOptionsMenu = 1003;
inline constexpr std::uint16_t hcReadProgramMenu = 1004;
inline constexpr std::uint16_t hcWindowsMenu = 1005;
inline constexpr std::uint16_t hcNewCodeplug = 1006;
inline constexpr std::uint16_t hcLoadCodeplug = 1007;
inline constexpr std::uint16_t hcSaveCodeplug = 1008;
inline constexpr std::uint16_t hcPrintCodeplug = 1009;
inline constexpr std::uint16_t hcConfigurationMenu = 1010;
inline constexpr std::uint16_t hcSetupGeneral = 1011;
inline constexpr std::uint16_t hcSetupColor = 1012;
inline constexpr std::uint16_t hcDeleteCodeplug = 1013;
inline constexpr std::uint16_t hcLockProgrammer = 1015;
inline constexpr std::uint16_t hcAbout = 1016;
inline constexpr std::uint16_t hcExitProgrammer = 1017;
inline constexpr std::uint16_t hcAllOptions = 1018;
inline constexpr std::uint16_t hcStandardOptions = 1019;
inline constexpr std::uint16_t hcTimeDateOptions = 1020;
inline constexpr std::uint16_t hcAlertOptions = 1021;
inline constexpr std::uint16_t hcAddressOptions = 1022;
inline constexpr std::uint16_t hcTerminalOptions = 1023;
inline constexpr std::uint16_t hcReadPager = 1025;
inline constexpr std::uint16_t hcProgramSingle = 1026;
inline constexpr std::uint16_t hcProgramSequential = 1027;
inline constexpr std::uint16_t hcMoveResize = 1030;
inline constexpr std::uint16_t hcZoom = 1031;
inline constexpr std::uint16_t hcNextWindow = 1032;
inline constexpr std::uint16_t hcPrevWindow = 1033;
inline constexpr std::uint16_t hcCloseWindow = 1034;

// Buttons: Ok, Cancel and Save of the option windows and the Ok/Cancel dialogs, and the
// buttons of the message boxes.
inline constexpr std::uint16_t hcOptionOk = 1035;
inline constexpr std::uint16_t hcOptionCancel = 1036;
inline constexpr std::uint16_t hcOptionSave = 1037;
inline constexpr std::uint16_t hcMessageOk = 1038;
inline constexpr std::uint16_t hcMessageContinue = 1039; // Continue and Retry
inline constexpr std::uint16_t hcMessageAbort = 1040;
inline constexpr std::uint16_t hcMessageYes = 1041;
inline constexpr std::uint16_t hcMessageNo = 1042;

// Controls of the file dialog, Setup General, Setup Color and the password prompts.
inline constexpr std::uint16_t hcFileDialog = 2000;
inline constexpr std::uint16_t hcFileName = 2001;
inline constexpr std::uint16_t hcFileList = 2002;
inline constexpr std::uint16_t hcFileLoad = 2003; // the OK button: 2003 + dialog kind
inline constexpr std::uint16_t hcFileSave = 2004;
inline constexpr std::uint16_t hcFileDelete = 2005;
inline constexpr std::uint16_t hcFileCancel = 2006;
inline constexpr std::uint16_t hcSetupPassword = 2007;
inline constexpr std::uint16_t hcSetupCom1 = 2008; // the port cluster: items 2008 to 2011
inline constexpr std::uint16_t hcSetupCom2 = 2009;
inline constexpr std::uint16_t hcSetupCom3 = 2010;
inline constexpr std::uint16_t hcSetupCom4 = 2011;
inline constexpr std::uint16_t hcSetupLpt1 = 2012; // the printer cluster: items 2012, 2013
inline constexpr std::uint16_t hcSetupLpt2 = 2013;
inline constexpr std::uint16_t hcSetupSound = 2014;
inline constexpr std::uint16_t hcProgrammerPassword = 2015;
inline constexpr std::uint16_t hcColorGroup = 2016;
inline constexpr std::uint16_t hcColorItem = 2017;
inline constexpr std::uint16_t hcColorForeground = 2018;
inline constexpr std::uint16_t hcColorBackground = 2019;
inline constexpr std::uint16_t hcColorReset = 2020;
inline constexpr std::uint16_t hcDownloadPassword = 2021;

// The option fields use their field ids, 3005 to 3072, as help contexts.
