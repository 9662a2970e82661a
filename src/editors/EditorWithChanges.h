#pragma once

class QWidget;

// A plan editor window that may hold rows not yet saved. The main window asks every such
// window, before it goes, to close itself (so that each asks its own question).
class EditorWithChanges
{
public:
    virtual ~EditorWithChanges() = default;
    virtual bool IsModified() const = 0;

    // Closes every visible child window of `owner` that holds unsaved changes. Returns false
    // when one of them stayed open (its user chose to save and the save did not succeed).
    static bool CloseModifiedEditors(QWidget* owner);
};
