#pragma once
// The number of every text of the string table, named after what the text says or is for.
// Where code walks a run of texts by arithmetic, the run's first id is the name it starts from.

enum : unsigned {
  // The link and the download.
  kStrCouldNotOpenPort = 108,  // "%1 could not open port"
  kStrClockNotResponding = 109,
  kStrDownloadFailedRetry = 110,
  kStrVerifyLink = 111,  // "Clock not responding, please verify link"

  // The alarms file.
  kStrSaveOldAlarmsFile = 112,
  kStrErrorOpeningAlarms = 113,

  // Position units: hemispheres and metres.
  kStrNorth = 114,
  kStrSouth = 115,
  kStrWest = 116,
  kStrEast = 117,
  kStrMetres = 118,

  // GPS status page.
  kStrFix0D = 119,
  kStrFix2D = 120,
  kStrFix3D = 121,
  kStrLocked = 122,
  kStrUnlocked = 123,
  kStrConnected = 124,
  kStrNotConnected = 125,
  kStrCardOk = 126,
  kStrCardFault = 127,
  kStrWorking = 128,
  kStrAvailable = 129,

  kStrAckNotReceived = 155,

  // Alarm list column titles, eight in a row: "PC Date" .. "Clock Name".
  kStrColumnPcDate = 183,
  kStrColumnClockDate = 184,
  kStrColumnAD = 185,
  kStrColumnRef = 186,
  kStrColumnAlarmType = 187,
  kStrColumnUrgency = 188,
  kStrColumnId = 189,
  kStrColumnClockName = 190,

  // Passwords.
  kStrWrongPassword = 197,
  kStrOldPasswordAgain = 198,
  kStrEnterNewPassword = 199,
  kStrNewPasswordAgain = 200,
  kStrPasswordsMustDiffer = 201,
  kStrWrongConfirmation = 202,

  kStrSerialLinkLost = 203,
  kStrBegin = 256,  // "Begin %1"
  kStrEnd = 257,    // "End %1"

  // Profiles and the main window's caption.
  kStrFillAllFields = 258,
  kStrNewProfileTitle = 259,
  kStrChangeProfileTitle = 260,
  kStrAppTitle = 261,  // "%1"
  kStrWelcome = 263,
  kStrClearAlarms = 264,
  kStrDeleteProfile = 265,
  kStrUnavailableProfile = 266,
  kStrCannotOpenLogFile = 267,

  // Firmware download.
  kStrErrorOpeningFile = 268,
  kStrClockInit = 269,
  kStrBinaryDownloading = 270,
  kStrDownloadFileError = 271,
  kStrConfirmFlashDownload = 272,
  kStrFlashErasing = 273,
  kStrLoadingCode = 274,
  kStrLoadingData = 275,
  kStrEntryPointInitOk = 276,
  kStrFlashDownloadDone = 277,

  // Status boxes: "OK" then "Default" (+ 1 for a fault), "Slaved" then "Unslaved".
  kStrStatusOk = 280,
  kStrStatusDefault = 281,
  kStrSlaved = 282,
  kStrUnslaved = 283,

  // What the clock's configuration word says (Help -> Clock version).
  kStrSerialNumber1 = 285,
  kStrSerialNumber2 = 286,
  kStrSerialNumber3 = 287,
  kStrDcInput48V = 288,
  kStrDcInput24V = 289,
  kStrInputGps = 290,
  kStrInputStanag = 291,
  kStrOutputIrig = 292,
  kStrOutputRythmes = 293,
  kStrOutputG703 = 294,
  kStrOutputStanag4430 = 295,
  kStrOutputStanagIrig = 296,
  kStrOutputNone = 297,
  kStrFrequency5 = 300,
  kStrFrequency1 = 301,
  kStrOscillatorStandardOcxo = 302,
  kStrOscillatorHighOcxo = 303,
  kStrOscillatorStandardRubidium = 304,
  kStrOscillatorHighRubidium = 305,
  kStrRelayOnHardwareDefault = 306,
  kStrRelayOnAnyDefault = 307,
  kStrPresent = 308,
  kStrAbsent = 309,
  kStrDisciplineDac = 310,
  kStrDisciplinePwm = 311,
  kStrReserved = 312,
  kStrFrequency10 = 313,
  // Frequencies the configuration word names with bit 7 set: the table has no text for them.
  kStrFrequencyBit7First = 369,
  kStrFrequencyBit7Second = 370,
  kStrFrequencyBit7Third = 371,

  // Alarm names.
  kStrAlarmGpsCard = 314,
  kStrAlarmSynchronisation = 316,
  kStrAlarmPpsOut = 317,
  kStrAlarmInternalFrequency = 318,
  kStrAlarmPpsIn = 319,
  kStrAlarmFrequencyOutput = 320,
  kStrAlarmDistributedPps = 321,
  kStrAlarmPhaseLimit = 322,
  kStrAlarmFrequencyLimit = 323,
  kStrAlarmOptionCard = 324,
  kStrAlarmBattery = 325,
  kStrAlarmAntennaLink = 326,
  kStrAlarmAntennaShort = 327,
  kStrAlarmGpsUnlocked = 328,
  kStrUrgent = 329,     // "URG"
  kStrNotUrgent = 330,  // "NURG"

  // A refused command: "Command Error", then the detail by error code from 0 "Count error" to
  // 4 "Remote control locked".
  kStrCommandError = 331,
  kStrErrorCount = 332,
  kStrErrorIdent = 333,
  kStrErrorData = 334,
  kStrErrorInvalidCommand = 335,
  kStrErrorRemoteLocked = 336,

  kStrRemainingTime = 337,

  // Line parameters of a profile's port.
  kStrParityNone = 338,
  kStrParityEven = 339,
  kStrParityOdd = 340,
  kStrStopBits1 = 341,
  kStrStopBits1Half = 342,
  kStrStopBits2 = 343,

  // Clock types.
  kStrTargetVya = 344,
  kStrTargetVyb = 345,
  kStrTargetVyc = 346,
  kStrTargetVyd = 347,
  kStrTargetVye = 348,
  kStrTargetVyf = 349,
  kStrTargetVyg = 350,
  kStrTargetVyh = 351,
  kStrTargetVyeKota = 359,
  kStrTargetVyePln = 360,

  // The service codes: each unlocks its service dialog.
  kStrCharacteristicsCode = 352,
  kStrKalmanCode = 353,

  kStrNoSerialPorts = 358,

  // The profile help, shown joined.
  kStrProfileHelpIntro = 361,
  kStrProfileHelpFields = 362,
  kStrProfileHelpNotes = 363,
  kStrProfileHelpTitle = 364,

  kStrMhz = 365,
  kStrSerialNumberBoard = 366,  // "TessivonBoard"
  kStrEnterLocalDelay = 367,
  kStrImpossibleToPrint = 368,

  // Why a serial port could not be opened.
  kStrPortPermissionDenied = 1100,  // device, group
  kStrPortBusy = 1101,
  kStrPortMissing = 1102,
  kStrPortNotSerial = 1103,
  kStrPortNotMapped = 1104,
  kStrNameAndReason = 1105,  // "%1: %2"

  // Why the alarms file cannot be used or written.
  kStrIsFolder = 1111,
  kStrIsDevice = 1112,
  kStrIsPipe = 1113,
  kStrIsSocket = 1114,
  kStrAlarmsCannotWrite = 1115,     // file, reason
  kStrAlarmsWrittenAgain = 1116,    // file
  kStrAlarmsCannotRecreate = 1117,  // file, reason
  kStrHeldByAnother = 1118,

  kStrOversizedValues = 1120,  // profile, value names
  kStrNameHasBackslash = 1121,
  kStrManualNotFound = 1122,
  kStrCommThreadFailed = 1123,
  kStrErrorCaption = 1124,

  // A dialog field refused.
  kStrEnterInteger = 1125,
  kStrIntegerBetween = 1126,  // min, max
  kStrEnterNumber = 1127,
  kStrMaxChars = 1128,  // count

  // The registry file cannot be read or written.
  kStrRegistryDamaged = 1129,          // file, reason
  kStrRegistryLinesSkipped = 1130,     // line list
  kStrRegistryUnreadable = 1131,       // file, reason
  kStrRegistryLeftAsItIs = 1132,       // application
  kStrRegistryKeptAs = 1133,           // copy
  kStrRegistryKeptAsEmpty = 1134,      // copy, application
  kStrRegistryNoCopy = 1135,           // reason; the text of kStrRegistryLeftAsItIs follows
  kStrRegistryUnwritable = 1136,       // file, reason
  kStrRegistryNotRegular = 1137,
  kStrRegistryTooLarge = 1138,
  kStrRegistryAtLine = 1139,           // line number, what is wrong there
};
