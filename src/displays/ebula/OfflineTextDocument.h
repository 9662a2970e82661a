#pragma once

#include <QTextDocument>

// A text document that reads no resource: rich text from a plan file must not make the page
// open local files, devices or pipes that it names. Images come out as an empty placeholder,
// since Qt's image handler reads a path itself when the document gives it nothing.
class OfflineTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
