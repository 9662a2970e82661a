#pragma once

#include <QTextDocument>

// A text document that loads no resource: rich text from a plan file (images, style sheets)
// must not make the page read local files or devices it names.
class OfflineTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
