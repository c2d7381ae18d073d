#pragma once

class TColorGroup;

// The colour groups of Setup Color and the application palette entry each item edits:
// Desktop, Desktop Menus, Dialogs, Help Screen, Popup Message (the message boxes, entries 64
// to 79) and Pager Contact (the pager window, 80 to 88). A new chain for the group list,
// which deletes it.
TColorGroup* newSetupColorGroups();
