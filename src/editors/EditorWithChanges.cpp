#include "EditorWithChanges.h"

#include <QPointer>
#include <QWidget>

bool EditorWithChanges::CloseModifiedEditors(QWidget* owner)
{
    bool allClosed = true;
    const auto windows = owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* window : windows) {
        auto* editor = dynamic_cast<EditorWithChanges*>(window);
        if (!editor || !window->isVisible() || !editor->IsModified())
            continue;
        // The question box runs an event loop: the window may be gone afterwards.
        QPointer<QWidget> guard(window);
        guard->close();
        if (guard && guard->isVisible())
            allClosed = false;
    }
    return allClosed;
}
