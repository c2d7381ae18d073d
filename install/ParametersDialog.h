#pragma once

struct TInstallParameters;
class TOkCancelDialog;

// The Install Parameters dialog: a TOkCancelDialog of 32 by 14 with the origin drive, the
// destination drive and the destination path, each a TFieldInputLine under its label, and
// the origin drive selected when it opens. Letters are upper-cased as they are typed.
TOkCancelDialog* newParametersDialog();

// Shows the dialog with the parameters; Ok takes the three fields back into them and
// answers 1. Cancel, Esc and Alt-F3 leave them as they were and answer 0, as does a dialog
// that could not be built (the application has said so).
int runParametersDialog(TInstallParameters& parameters);
