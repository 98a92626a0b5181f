// The names of the steps that UndoHistory records, one per kind of change the windows make to a
// document. Each is a key of the language table, whose Ukrainian and Russian texts are written to
// follow the word "Undo" or "Redo" ("Undo Delete piece"); see UndoMenuText.
#pragma once

#include <array>

// Format panels.
inline constexpr const char* kStepChangeSize = "Change size";
inline constexpr const char* kStepChangeQuantity = "Change quantity";
inline constexpr const char* kStepChangeEdgeTrim = "Change edge trim";
inline constexpr const char* kStepChangeSelection = "Change selection";
inline constexpr const char* kStepChangeRotation = "Change rotation";
inline constexpr const char* kStepSelectAllRows = "Select all rows";
inline constexpr const char* kStepSetQuantities = "Set quantities";
inline constexpr const char* kStepAddRow = "Add row";
inline constexpr const char* kStepDeleteRow = "Delete row";
inline constexpr const char* kStepMoveRow = "Move row";
inline constexpr const char* kStepAddFromLibrary = "Add formats from library";
inline constexpr const char* kStepChangeWidthOfCut = "Change width of cut";
inline constexpr const char* kStepImportList = "Import list";
// The job's saw rules (the generator window's "Saw" options).
inline constexpr const char* kStepChangeSawRules = "Change saw rules";
// The main scheme.
inline constexpr const char* kStepSetMainScheme = "Set main Scheme";
inline constexpr const char* kStepAddToMainScheme = "Add sheets to main Scheme";
inline constexpr const char* kStepRemoveSheet = "Remove sheet";
inline constexpr const char* kStepClearMainScheme = "Clear main Scheme";
inline constexpr const char* kStepChangeSheetCount = "Change sheet count";
// Hand edits of a sheet.
inline constexpr const char* kStepMovePiece = "Move piece";
inline constexpr const char* kStepTurnPiece = "Turn piece";
inline constexpr const char* kStepSwapPieces = "Swap pieces";
inline constexpr const char* kStepChangeCutOrder = "Change cut order";
inline constexpr const char* kStepDeletePiece = "Delete piece";

// Every step name above.
inline constexpr std::array kUndoSteps = {
    kStepChangeSize,       kStepChangeQuantity,  kStepChangeEdgeTrim, kStepChangeSelection,
    kStepChangeRotation,   kStepSelectAllRows,   kStepSetQuantities,  kStepAddRow,
    kStepDeleteRow,        kStepMoveRow,         kStepAddFromLibrary, kStepChangeWidthOfCut,
    kStepImportList,       kStepChangeSawRules,
    kStepSetMainScheme,    kStepAddToMainScheme, kStepRemoveSheet,    kStepClearMainScheme,
    kStepChangeSheetCount, kStepMovePiece,       kStepTurnPiece,      kStepSwapPieces,
    kStepChangeCutOrder,   kStepDeletePiece,
};
