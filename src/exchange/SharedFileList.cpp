/*
 * Parses the shared-file list XML into FileListEntry records and compares version strings.
 * ReadSharedFileList scans start tags, keeps a running category from Category elements and hands
 * each File element to ReadFile. ReadFile reads the attributes and the text of known child
 * elements. The category carries over from one File to the next, and a File's Type attribute
 * changes it for the ones that follow.
 */
#include "SharedFileList.h"

#include <QXmlStreamReader>

namespace {
// The category a "Category" start tag names; unknown names keep the current one.
quint8 CategoryFromName(const QStringRef& name, quint8 current)
{
    if (name == QLatin1String("LocoConfig"))
        return 3;
    if (name == QLatin1String("Fahrplan"))
        return 2;
    if (name == QLatin1String("Streckenplan"))
        return 1;
    return current;
}

// Reads one "File" element whose start tag is the reader's current token.
FileListEntry ReadFile(QXmlStreamReader& xml, quint8& category)
{
    FileListEntry entry;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (attributes.hasAttribute(QLatin1String("Type"))) {
        bool ok = false;
        const int value = attributes.value(QLatin1String("Type")).toInt(&ok, 10);
        // A Type that is not a decimal number sets the running category to 0, and later File
        // elements without a Type inherit that 0.
        category = quint8(ok ? value : 0);
        entry.type = category;
    }
    if (attributes.hasAttribute(QLatin1String("Author"))) {
        entry.Author = attributes.value(QLatin1String("Author")).toString();
        // An Author or Version attribute alone also assigns the running category; a File with none
        // of the three attributes keeps type 0 and is never shown.
        entry.type = category;
    }
    if (attributes.hasAttribute(QLatin1String("Version"))) {
        entry.Version = attributes.value(QLatin1String("Version")).toString();
        entry.type = category;
    }

    xml.readNext();
    // Stops at the File's end tag; child elements with other names are passed over token by token.
    while (!xml.atEnd() && !xml.hasError()
           && !(xml.tokenType() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("File"))) {
        if (xml.tokenType() == QXmlStreamReader::StartElement) {
            QString* field = nullptr;
            const QStringRef name = xml.name();
            if (name == QLatin1String("Name"))
                field = &entry.Name;
            else if (name == QLatin1String("LastUpdate"))
                field = &entry.LastUpdate;
            else if (name == QLatin1String("Filename"))
                field = &entry.Filename;
            else if (name == QLatin1String("Basename"))
                field = &entry.Basename;
            else if (name == QLatin1String("UID"))
                field = &entry.UID;
            else if (name == QLatin1String("Description"))
                field = &entry.Description;
            else if (name == QLatin1String("Scenario"))
                field = &entry.Scenario;
            if (field) {
                // The token after the tag is the field, whatever it is: an empty element
                // gives its end tag, whose text is empty.
                xml.readNext();
                *field = xml.text().toString();
            }
        }
        xml.readNext();
    }
    return entry;
}
}

SharedFileList ReadSharedFileList(const QByteArray& body)
{
    SharedFileList list;
    QXmlStreamReader xml(QString::fromUtf8(body));
    quint8 category = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        // Every token that is not a start tag is skipped; after the loop, hasError tells a
        // malformed document from a complete one.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("Category")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.hasAttribute(QLatin1String("Name")))
                category = CategoryFromName(attributes.value(QLatin1String("Name")), category);
            xml.readNext();
        } else if (name == QLatin1String("File")) {
            list.entries.append(ReadFile(xml, category));
        }
    }
    // Entries read before the error stay in the list.
    if (xml.hasError()) {
        list.hasError = true;
        list.errorText = xml.errorString();
    }
    return list;
}

int SharedFileVersionNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // Text that is not a whole decimal number counts as 0, so "1.2" and "" both give 0.
    return ok ? value : 0;
}

quint8 CompareSharedFileVersions(const QString& serverVersion, const QString& localVersion)
{
    const int server = SharedFileVersionNumber(serverVersion);
    const int local = SharedFileVersionNumber(localVersion);
    // Server "3" with local "3" gives 3. Local "2" gives 2, an update, and local "4" gives 4. A
    // non-numeric local version counts as 0.
    if (local == server)
        return 3;
    return local < server ? 2 : 4;
}

bool IsPlainSharedFileName(const QString& name)
{
    // Rejects empty names, "." and "..", both kinds of separator and NUL, so joining the name to a
    // folder cannot leave that folder. For example, "a.sfp" passes, while "../a" and "sub\a" do
    // not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
