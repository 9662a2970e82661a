/*
 * Tests the cab editor items, which are scene, background image, text and needle. Each item
 * exposes its properties as a list of ModelCabWindowItem rows for the property table. An edit is
 * emulated as SetValue followed by ApplyProperty, and the tests then check how each item reads the
 * typed text and what it changes: the scene rectangle, scaling from the loaded image, font and
 * colour, position and the selection frame. The helpers in the anonymous namespace turn rows into
 * comparable strings and find rows by name. A striped test image makes any loss of resolution
 * countable.
 */
#include "CabItemBackgroundImage.h"
#include "CabItemNeedle.h"
#include "CabItemScene.h"
#include "CabItemText.h"
#include "ModelCabWindowItem.h"
#include "TestMain.h"

#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QtMath>
#include <memory>

namespace {
// "name|kind|value|flags" per row, flags H for heading and R for read-only.
QStringList Describe(const CabWindowItem& item)
{
    // Each row becomes one string, so a whole row layout can be compared with a single QCOMPARE.
    QStringList rows;
    for (const ModelCabWindowItem* row : item.Rows())
        rows << QString("%1|%2|%3|%4%5")
                    .arg(row->Name())
                    .arg(row->GetEditorKind())
                    .arg(row->ValueText())
                    .arg(row->IsHeading() ? "H" : "")
                    .arg(row->IsReadOnly() ? "R" : "");
    return rows;
}

ModelCabWindowItem* RowNamed(const CabWindowItem& item, const QString& name)
{
    // Returns the first row with that name.
    for (ModelCabWindowItem* row : item.Rows())
        if (row->Name() == name)
            return row;
    // qFatal stops the test program, so a misspelled or renamed row fails loudly; the return after
    // it is never reached.
    qFatal("no row %s", qPrintable(name));
    return nullptr;
}

// Sets a row as the property table does after an edit: the typed text, then applied.
void Edit(CabWindowItem& item, const QString& rowName, const QVariant& value)
{
    // SetValue alone changes only the row; ApplyProperty then reads the row's value into the item.
    ModelCabWindowItem* row = RowNamed(item, rowName);
    row->SetValue(value);
    item.ApplyProperty(row);
}

QString Text(const CabWindowItem& item, const QString& rowName)
{
    // The text the value cell would show.
    return RowNamed(item, rowName)->ValueText();
}

// Vertical stripes one pixel wide, alternating red and blue: any scaling that went through a
// narrower copy loses stripes.
QImage StripedImage(int width, int height)
{
    // Even columns are red and odd ones blue, so a 40 wide image has 40 stripes.
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, x % 2 ? Qt::blue : Qt::red);
    return image;
}

// Counts colour changes along the top row plus one: red, blue, red gives 3, and a null pixmap
// gives 0.
int StripeCount(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int stripes = image.width() > 0 ? 1 : 0;
    for (int x = 1; x < image.width(); ++x)
        if (image.pixel(x, 0) != image.pixel(x - 1, 0))
            ++stripes;
    return stripes;
}
}

class TestCabItems : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Written once in initTestCase and shared by every test.
    QString imagePath; // 40 x 20 stripes

    QString MakeFile(const QString& name, const QByteArray& content)
    {
        // Writes into the temporary folder and returns the full path; qFatal ends the run when the
        // write fails or falls short.
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        imagePath = dir.filePath("panel.png");
        QVERIFY(StripedImage(40, 20).save(imagePath));
    }

    void sceneRows()
    {
        QGraphicsScene scene(0, 0, 1080, 768);
        CabItemScene item(&scene, nullptr, "Scene");
        // The scene item has neither a graphics item nor a selection frame.
        QCOMPARE(item.Type(), 1);
        QCOMPARE(item.ClassLabel(), QString("Scene"));
        QCOMPARE(item.Size(), QSize(1080, 768));
        QVERIFY(!item.GraphicsItem());
        QVERIFY(!item.SelectionFrame());
        // "Size" is a heading and read-only, made from the width and height rows below it.
        QCOMPARE(Describe(item), QStringList({"Object Name|2|Scene|", "Size|2|1080, 768|HR", "Size Width|2|1080|",
                                              "Size Height|2|768|"}));
        // The Index of each row equals its position in Rows.
        for (int i = 0; i < item.Rows().size(); ++i)
            QCOMPARE(item.Rows()[i]->Index(), i);
    }

    void sceneSize_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QString>("size");
        // Only whole numbers are taken. "abc", "12.7", "1e9" and empty text all give 0, while a
        // negative number is kept as it is.
        QTest::newRow("width 1200") << "Size Width" << "1200" << QRectF(0, 0, 1200, 768) << "1200, 768";
        QTest::newRow("height 500") << "Size Height" << "500" << QRectF(0, 0, 1080, 500) << "1080, 500";
        QTest::newRow("width abc") << "Size Width" << "abc" << QRectF(0, 0, 0, 768) << "0, 768";
        QTest::newRow("width 12.7") << "Size Width" << "12.7" << QRectF(0, 0, 0, 768) << "0, 768";
        QTest::newRow("width 1e9") << "Size Width" << "1e9" << QRectF(0, 0, 0, 768) << "0, 768";
        QTest::newRow("width empty") << "Size Width" << "" << QRectF(0, 0, 0, 768) << "0, 768";
        QTest::newRow("height negative") << "Size Height" << "-40" << QRectF(0, 0, 1080, -40) << "1080, -40";
    }

    void sceneSize()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QRectF, rect);
        QFETCH(QString, size);
        QGraphicsScene scene(0, 0, 1080, 768);
        CabItemScene item(&scene, nullptr, "Scene");
        Edit(item, row, typed);
        QCOMPARE(scene.sceneRect(), rect);
        QCOMPARE(Text(item, "Size"), size);
        // The edited row holds the whole number it was read as.
        QCOMPARE(RowNamed(item, row)->Value().type(), QVariant::Int);
        // The heading row is never applied.
        Edit(item, "Size", "5, 5");
        QCOMPARE(scene.sceneRect(), rect);
    }

    void renameFollowsTheNameCell()
    {
        QGraphicsScene scene(0, 0, 1080, 768);
        CabItemScene item(&scene, nullptr, "Scene");
        // The caller owns the name cell; the item keeps its text in step with the name.
        std::unique_ptr<QTableWidgetItem> cell(item.CreateNameCell());
        QCOMPARE(cell->text(), QString("Scene"));
        Edit(item, "Object Name", "Panel");
        QCOMPARE(item.Name(), QString("Panel"));
        QCOMPARE(cell->text(), QString("Panel"));
    }

    void valueCells()
    {
        ModelCabWindowItem row(nullptr, ModelCabWindowItem::EditText, "Pos X", 15.0, 3, false, false);
        QCOMPARE(row.Index(), 3);
        std::unique_ptr<QTableWidgetItem> cell(row.CreateValueCell());
        // A double of 15.0 shows as "15", a colour as "#rrggbb" and a bool as "true".
        QCOMPARE(cell->text(), QString("15"));
        QCOMPARE(row.ValueCell(), cell.get());
        row.SetValue(QColor(0, 0, 255));
        QCOMPARE(cell->text(), QString("#0000ff"));
        row.SetValue(true);
        QCOMPARE(cell->text(), QString("true"));
        // A row whose cell the table has deleted only stores its value.
        row.ForgetValueCell();
        row.SetValue(2.5);
        QCOMPARE(row.Value(), QVariant(2.5));
        QCOMPARE(cell->text(), QString("true"));
        QVERIFY(!row.ValueCell());
    }

    void imageRows()
    {
        CabItemBackgroundImage item(nullptr, imagePath, "Background", QSize(100, 100));
        QCOMPARE(item.Type(), 2);
        QCOMPARE(item.ClassLabel(), QString("Background image"));
        QCOMPARE(item.FileName(), imagePath);
        // The size rows show the image's own 40 x 20, not the QSize argument.
        QCOMPARE(Describe(item), QStringList({"Object Name|2|Background|", "Filename|3|" + imagePath + "|",
                                              "Size Width|2|40|", "Size Height|2|20|", "Pos X|2|0|",
                                              "Pos Y|2|0|"}));
        // The image sits at z 0, below text and needle at z 1.
        QCOMPARE(item.GraphicsItem()->zValue(), 0.0);
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(40, 20));
    }

    void selectionFrames()
    {
        QGraphicsScene scene(0, 0, 1080, 768);
        CabItemBackgroundImage image(nullptr, imagePath, "Background", QSize(100, 100));
        CabItemText text(nullptr, "Text", "Text1", QSize(100, 100));
        CabItemNeedle needle(nullptr, "Nadel1", QSize(100, 100));
        for (CabWindowItem* item : {static_cast<CabWindowItem*>(&image), static_cast<CabWindowItem*>(&text),
                                    static_cast<CabWindowItem*>(&needle)}) {
            const QGraphicsRectItem* frame = item->SelectionFrame();
            QVERIFY(frame);
            // Every frame covers the item's bounding rectangle and sits 1000 above it in z, drawn
            // with a red dash-dot pen 2 wide.
            QCOMPARE(frame->rect(), item->GraphicsItem()->boundingRect());
            QCOMPARE(frame->pos(), QPointF(0, 0));
            QCOMPARE(frame->pen().style(), Qt::DashDotLine);
            QCOMPARE(frame->pen().widthF(), 2.0);
            QCOMPARE(frame->pen().color(), QColor(Qt::red));
            QCOMPARE(frame->brush().style(), Qt::NoBrush);
            QCOMPARE(frame->zValue(), item->GraphicsItem()->zValue() + 1000);
            QVERIFY(frame->isVisible());
            item->ShowSelection(false);
            QVERIFY(!frame->isVisible());
        }
    }

    // Every resize starts from the image as read: a 30 wide copy blown up to 600 would have
    // lost stripes.
    void imageScalingStartsFromTheLoadedImage()
    {
        CabItemBackgroundImage item(nullptr, imagePath, "Background", QSize(100, 100));
        // The pixmap as loaded, kept for the comparisons at the end.
        const QPixmap loaded = item.LoadedPixmap();
        item.GraphicsItem()->setPos(7, 9);
        // The height follows the aspect ratio: 40 x 20 at width 300 gives 300 x 150. The position
        // is reset to the origin, and both size rows take the new values.
        Edit(item, "Size Width", "300");
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(300, 150));
        QCOMPARE(item.GraphicsItem()->pos(), QPointF(0, 0));
        QCOMPARE(RowNamed(item, "Size Width")->Value(), QVariant(300));
        QCOMPARE(RowNamed(item, "Size Height")->Value(), QVariant(150));

        Edit(item, "Size Width", "30");
        // 30 pixels cannot hold 40 one-pixel stripes, so stripes are lost.
        QVERIFY(StripeCount(item.PixmapItem()->pixmap()) < 30);
        item.GraphicsItem()->setPos(3, 3);
        // Scaled from the loaded 40 wide image, 600 gives 15 pixels per stripe and keeps all 40,
        // equal to scaledToWidth(600) of the loaded copy.
        Edit(item, "Size Width", "600");
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(600, 300));
        QCOMPARE(StripeCount(item.PixmapItem()->pixmap()), 40);
        QCOMPARE(item.PixmapItem()->pixmap().toImage(), loaded.scaledToWidth(600).toImage());
        QCOMPARE(item.GraphicsItem()->pos(), QPointF(0, 0));

        // Height 10 gives width 40 * 10 / 20 = 20.
        Edit(item, "Size Height", "10");
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(20, 10));
        QCOMPARE(Text(item, "Size Width"), QString("20"));
        QCOMPARE(Text(item, "Size Height"), QString("10"));
        // The loaded image stays as it was read.
        QCOMPARE(item.LoadedPixmap().size(), QSize(40, 20));
    }

    void imageScaledToNothing_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        // Zero, negative and non-numeric sizes all give a null pixmap and 0 in both rows.
        QTest::newRow("width 0") << "Size Width" << "0";
        QTest::newRow("width negative") << "Size Width" << "-3";
        QTest::newRow("height 0") << "Size Height" << "0";
        QTest::newRow("height abc") << "Size Height" << "abc";
    }

    void imageScaledToNothing()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        CabItemBackgroundImage item(nullptr, imagePath, "Background", QSize(100, 100));
        Edit(item, row, typed);
        QVERIFY(item.PixmapItem()->pixmap().isNull());
        QCOMPARE(Text(item, "Size Width"), QString("0"));
        QCOMPARE(Text(item, "Size Height"), QString("0"));
        // Back from nothing: the loaded image is still there.
        Edit(item, "Size Width", "80");
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(80, 40));
    }

    void unreadableImages_data()
    {
        QTest::addColumn<QString>("file");
        // A missing file, text with a .png name, an empty file and an empty name.
        QTest::newRow("missing") << dir.filePath("missing.png");
        QTest::newRow("not an image") << MakeFile("notes.png", "this is text, not a picture\n");
        QTest::newRow("empty") << MakeFile("empty.bmp", QByteArray());
        QTest::newRow("no name") << QString();
    }

    void unreadableImages()
    {
        QFETCH(QString, file);
        CabItemBackgroundImage fresh(nullptr, file, "Background", QSize(100, 100));
        QCOMPARE(Text(fresh, "Size Width"), QString("0"));
        QCOMPARE(Text(fresh, "Size Height"), QString("0"));
        QVERIFY(fresh.PixmapItem()->pixmap().isNull());
        // Without an image there is nothing to scale, so the width row falls back to 0.
        Edit(fresh, "Size Width", "50");
        QCOMPARE(Text(fresh, "Size Width"), QString("0"));

        CabItemBackgroundImage loaded(nullptr, imagePath, "Background", QSize(100, 100));
        const QRectF frameRect = loaded.SelectionFrame()->rect();
        // An unreadable file empties the pixmap, but FileName still takes the typed name.
        Edit(loaded, "Filename", file);
        QVERIFY(loaded.PixmapItem()->pixmap().isNull());
        QCOMPARE(Text(loaded, "Size Width"), QString("0"));
        QCOMPARE(Text(loaded, "Size Height"), QString("0"));
        QCOMPARE(loaded.FileName(), file);
        // The frame keeps the rectangle of the first image.
        QCOMPARE(loaded.SelectionFrame()->rect(), frameRect);
    }

    void loadImage()
    {
        const QString other = dir.filePath("other.bmp");
        // 16 x 32 striped image saved as a second file, so the load below can be told apart from
        // the first image.
        QVERIFY(StripedImage(16, 32).save(other));
        CabItemBackgroundImage item(nullptr, imagePath, "Background", QSize(100, 100));
        Edit(item, "Size Width", "200");
        item.GraphicsItem()->setPos(4, 4);
        // LoadImage drops the earlier scaling and position: size rows take the new image's own
        // size, and the item returns to the origin.
        item.LoadImage(other);
        QCOMPARE(item.PixmapItem()->pixmap().size(), QSize(16, 32));
        QCOMPARE(item.GraphicsItem()->pos(), QPointF(0, 0));
        QCOMPARE(Text(item, "Filename"), other);
        QCOMPARE(RowNamed(item, "Size Width")->Value(), QVariant(16));
        QCOMPARE(RowNamed(item, "Size Height")->Value(), QVariant(32));
        QCOMPARE(item.FileName(), other);
        // The position rows and the name are not the file's business.
        QCOMPARE(Text(item, "Object Name"), QString("Background"));
    }

    void textRows()
    {
        CabItemText item(nullptr, "Text", "Text1", QSize(100, 100));
        // A plain QGraphicsTextItem gives the default font, colour and bounds that the rows should
        // show.
        const QGraphicsTextItem reference("Text");
        const QFont font = reference.font();
        const QRectF bounds = reference.boundingRect();
        // The Size heading uses up to six significant digits, while the Size Width and Size Height
        // rows use QVariant's own text.
        const QString size = QString("%1, %2").arg(bounds.width(), 0, 'g', 6).arg(bounds.height(), 0, 'g', 6);
        QCOMPARE(item.Type(), 3);
        QCOMPARE(item.ClassLabel(), QString("Text"));
        QCOMPARE(item.GraphicsItem()->zValue(), 1.0);
        // Font is a heading and Font Family is read-only; Size and Pos are read-only headings.
        QCOMPARE(Describe(item),
                 QStringList({"Object Name|2|Text1|", "Text|2|Text|", "Font|4|" + font.toString() + "|H",
                              "Font Family|2|" + font.family() + "|R",
                              "Font Size|2|" + QString::number(font.pointSize()) + "|", "Font Bold|6|false|",
                              "Font Italic|6|false|", "Font Color|5|" + reference.defaultTextColor().name() + "|",
                              "Size|2|" + size + "|HR", "Size Width|2|" + QVariant(bounds.width()).toString() + "|",
                              "Size Height|2|" + QVariant(bounds.height()).toString() + "|", "Pos|2|0, 0|HR",
                              "Pos X|2|0|", "Pos Y|2|0|"}));
        // The Font row holds a QFont, Font Size an Int and Font Bold a Bool.
        QCOMPARE(RowNamed(item, "Font")->Value().type(), QVariant::Font);
        QCOMPARE(RowNamed(item, "Font Size")->Value().type(), QVariant::Int);
        QCOMPARE(RowNamed(item, "Font Bold")->Value().type(), QVariant::Bool);
    }

    // Bold and size both start from the text's current font; a new text keeps it.
    void textFontEdits()
    {
        CabItemText item(nullptr, "Text", "Text1", QSize(100, 100));
        const QRectF before = item.TextItem()->boundingRect();
        // 2 turns bold on and 0 turns it off, as the later checks show; size 20 then keeps the
        // bold.
        Edit(item, "Font Bold", 2);
        Edit(item, "Font Size", "20");
        QFont font = item.TextItem()->font();
        QCOMPARE(font.weight(), int(QFont::Bold));
        QCOMPARE(font.pointSize(), 20);
        QCOMPARE(item.Font(), font);
        QCOMPARE(Text(item, "Font Bold"), QString("true"));
        QCOMPARE(Text(item, "Font Size"), QString("20"));
        QCOMPARE(Text(item, "Font"), font.toString());
        // The larger font makes the box taller; the size rows and the frame follow the new bounds.
        QVERIFY(item.TextItem()->boundingRect().height() > before.height());
        const QRectF bounds = item.TextItem()->boundingRect();
        QCOMPARE(Text(item, "Size Width"), QVariant(bounds.width()).toString());
        QCOMPARE(item.SelectionFrame()->rect(), bounds);

        // New text keeps the edited font, and the frame follows the wider box.
        Edit(item, "Text", "Hauptschalter");
        QCOMPARE(item.TextItem()->toPlainText(), QString("Hauptschalter"));
        QCOMPARE(item.TextItem()->font(), font);
        QVERIFY(item.TextItem()->boundingRect().width() > bounds.width());
        QCOMPARE(item.SelectionFrame()->rect(), item.TextItem()->boundingRect());

        Edit(item, "Font Italic", 2);
        QCOMPARE(item.TextItem()->font().style(), QFont::StyleItalic);
        QCOMPARE(item.TextItem()->font().pointSize(), 20);
        Edit(item, "Font Italic", 0);
        Edit(item, "Font Bold", 0);
        QCOMPARE(item.TextItem()->font().style(), QFont::StyleNormal);
        QCOMPARE(item.TextItem()->font().weight(), int(QFont::Normal));
        QCOMPARE(item.TextItem()->font().pointSize(), 20);
        // The colour and the "Pos" heading are left alone.
        QCOMPARE(Text(item, "Font Color"), QColor(Qt::black).name());
        QCOMPARE(Text(item, "Pos"), QString("0, 0"));
    }

    void textFontDescription_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isDefault");
        // A full description sets size 17, bold and italic. Text that is no description, or empty
        // text, gives a default QFont. A family alone sets the family with the default size.
        QTest::newRow("description") << "Serif,17,-1,5,75,1,0,0,0,0" << false;
        QTest::newRow("no description") << "12,bold,x,y" << true;
        QTest::newRow("family alone") << "Serif" << false;
        QTest::newRow("empty") << "" << true;
    }

    void textFontDescription()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isDefault);
        CabItemText item(nullptr, "Text", "Text1", QSize(100, 100));
        // Size 31 is set first, to show that the Font edit replaces it.
        Edit(item, "Font Size", "31");
        Edit(item, "Font", typed);
        const QFont font = item.TextItem()->font();
        if (isDefault) {
            QCOMPARE(font, QFont());
        } else if (!typed.contains(',')) {
            QCOMPARE(font.family(), QString("Serif"));
            QCOMPARE(font.pointSize(), QFont().pointSize());
        } else {
            QCOMPARE(font.pointSize(), 17);
            QCOMPARE(font.weight(), int(QFont::Bold));
            QCOMPARE(font.style(), QFont::StyleItalic);
            QCOMPARE(Text(item, "Font Bold"), QString("true"));
            QCOMPARE(Text(item, "Font Italic"), QString("true"));
        }
        // Font Size and Font Family follow whatever font came out.
        QCOMPARE(Text(item, "Font Size"), QString::number(font.pointSize()));
        QCOMPARE(Text(item, "Font Family"), font.family());
    }

    void textColor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QColor>("color");
        QTest::newRow("hex") << "#ff0000" << QColor(255, 0, 0);
        QTest::newRow("name") << "green" << QColor(0, 128, 0);
        // An unknown name gives an invalid colour instead of keeping the old one.
        QTest::newRow("unknown") << "notacolour" << QColor();
    }

    void textColor()
    {
        QFETCH(QString, typed);
        QFETCH(QColor, color);
        CabItemText item(nullptr, "Text", "Text1", QSize(100, 100));
        Edit(item, "Font Color", typed);
        QCOMPARE(item.TextItem()->defaultTextColor().isValid(), color.isValid());
        if (color.isValid())
            QCOMPARE(item.TextItem()->defaultTextColor(), color);
    }

    void needleRows()
    {
        CabItemNeedle item(nullptr, "Nadel1", QSize(100, 100));
        QCOMPARE(item.Type(), 4);
        QCOMPARE(item.ClassLabel(), QString("Needle"));
        // The line runs 30 across and 60 down.
        QCOMPARE(item.LineItem()->line(), QLineF(10, 20, 40, 80));
        const QPen pen = item.LineItem()->pen();
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
        QCOMPARE(item.GraphicsItem()->zValue(), 1.0);

        // The stroke of a 3 wide pen with square caps reaches 1.5 beyond the line on every
        // side: along the line and across it.
        const double along = 1.5 * 30 / qSqrt(30 * 30 + 60 * 60);
        const double across = 1.5 * 60 / qSqrt(30 * 30 + 60 * 60);
        const double width = 30 + 2 * (along + across);
        const double height = 60 + 2 * (along + across);
        QVERIFY(qAbs(RowNamed(item, "Size Width")->Value().toDouble() - width) < 0.01);
        QVERIFY(qAbs(RowNamed(item, "Size Height")->Value().toDouble() - height) < 0.01);
        const QString size = QString("%1, %2")
                                 .arg(RowNamed(item, "Size Width")->Value().toDouble(), 0, 'g', 6)
                                 .arg(RowNamed(item, "Size Height")->Value().toDouble(), 0, 'g', 6);
        // The first eight rows: Line is a read-only heading over the four coordinates, then width
        // 3 and colour blue.
        QCOMPARE(Describe(item).mid(0, 8),
                 QStringList({"Object Name|2|Nadel1|", "Line|2|10, 20, 40, 80|HR", "Line X1|2|10|", "Line Y1|2|20|",
                              "Line X2|2|40|", "Line Y2|2|80|", "Line width|2|3|", "Color|5|#0000ff|"}));
        // The size and position rows, with the Size heading in six-digit form.
        QCOMPARE(Describe(item).mid(8),
                 QStringList({"Size|2|" + size + "|HR", "Size Width|2|" + Text(item, "Size Width") + "|",
                              "Size Height|2|" + Text(item, "Size Height") + "|", "Pos|2|0, 0|HR", "Pos X|2|0|",
                              "Pos Y|2|0|"}));
    }

    void needleEdits()
    {
        CabItemNeedle item(nullptr, "Nadel1", QSize(100, 100));
        Edit(item, "Color", "red");
        QPen pen = item.LineItem()->pen();
        QCOMPARE(pen.color(), QColor(Qt::red));
        QCOMPARE(pen.width(), 3);
        QCOMPARE(pen.style(), Qt::SolidLine);
        // A colour that cannot be read makes the pen colour invalid, but the width stays 3.
        Edit(item, "Color", "#zzzzzz");
        QVERIFY(!item.LineItem()->pen().color().isValid());
        QCOMPARE(item.LineItem()->pen().width(), 3);

        // These rows keep what was typed and change nothing.
        Edit(item, "Line X1", "70");
        Edit(item, "Line width", "9");
        Edit(item, "Size Width", "5");
        QCOMPARE(item.LineItem()->line(), QLineF(10, 20, 40, 80));
        QCOMPARE(item.LineItem()->pen().width(), 3);
        QCOMPARE(Text(item, "Line X1"), QString("70"));

        Edit(item, "Object Name", "Tacho");
        QCOMPARE(item.Name(), QString("Tacho"));
    }

    void positionRows_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QPointF>("pos");
        QTest::newRow("whole") << "30" << "45" << QPointF(30, 45);
        // 12.7 and abc give 0 for that coordinate; negative values are kept.
        QTest::newRow("12.7 is no whole number") << "12.7" << "8" << QPointF(0, 8);
        QTest::newRow("negative") << "-20" << "-1" << QPointF(-20, -1);
        QTest::newRow("abc") << "abc" << "5" << QPointF(0, 5);
    }

    void positionRows()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QPointF, pos);
        CabItemText text(nullptr, "Text", "Text1", QSize(100, 100));
        CabItemNeedle needle(nullptr, "Nadel1", QSize(100, 100));
        for (CabWindowItem* item : {static_cast<CabWindowItem*>(&text), static_cast<CabWindowItem*>(&needle)}) {
            Edit(*item, "Pos X", x);
            Edit(*item, "Pos Y", y);
            QCOMPARE(item->GraphicsItem()->pos(), pos);
            // The frame moves together with the item.
            QCOMPARE(item->SelectionFrame()->pos(), pos);
            // An edit is no move: the heading stays.
            QCOMPARE(Text(*item, "Pos"), QString("0, 0"));
        }
    }

    void moveBy()
    {
        CabItemText text(nullptr, "Text", "Text1", QSize(100, 100));
        CabItemNeedle needle(nullptr, "Nadel1", QSize(100, 100));
        for (CabWindowItem* item : {static_cast<CabWindowItem*>(&text), static_cast<CabWindowItem*>(&needle)}) {
            // Moves add up: (10, 5) + (5, 15) = (15, 20). The heading and both rows follow, and
            // Pos X then holds a Double, whereas an edit stores an Int.
            item->MoveBy(QPointF(10, 5));
            item->MoveBy(QPointF(5, 15));
            QCOMPARE(item->GraphicsItem()->pos(), QPointF(15, 20));
            QCOMPARE(item->SelectionFrame()->pos(), QPointF(15, 20));
            QCOMPARE(Text(*item, "Pos"), QString("15, 20"));
            QCOMPARE(Text(*item, "Pos X"), QString("15"));
            QCOMPARE(Text(*item, "Pos Y"), QString("20"));
            QCOMPARE(RowNamed(*item, "Pos X")->Value().type(), QVariant::Double);
        }

        CabItemBackgroundImage image(nullptr, imagePath, "Background", QSize(100, 100));
        // The image moves with its frame, but its Pos X and Pos Y rows stay at 0.
        image.MoveBy(QPointF(15, 20));
        QCOMPARE(image.GraphicsItem()->pos(), QPointF(15, 20));
        QCOMPARE(image.SelectionFrame()->pos(), QPointF(15, 20));
        QCOMPARE(Text(image, "Pos X"), QString("0"));
        QCOMPARE(Text(image, "Pos Y"), QString("0"));

        QGraphicsScene scene(0, 0, 1080, 768);
        CabItemScene sceneItem(&scene, nullptr, "Scene");
        const QStringList rows = Describe(sceneItem);
        // The scene item ignores MoveBy and ShowSelection; its rows stay the same.
        sceneItem.MoveBy(QPointF(15, 20));
        sceneItem.ShowSelection(true);
        QCOMPARE(Describe(sceneItem), rows);
    }

    void mouseOnItems()
    {
        CabItemNeedle needle(nullptr, "Nadel1", QSize(100, 100));
        needle.ShowSelection(false);

        QGraphicsSceneMouseEvent right(QEvent::GraphicsSceneMousePress);
        right.setButton(Qt::RightButton);
        right.setScenePos(QPointF(3, 4));
        // A right press leaves the event unaccepted, the frame hidden and the press point unset.
        needle.MousePress(&right);
        QVERIFY(!right.isAccepted());
        QVERIFY(!needle.SelectionFrame()->isVisible());
        QCOMPARE(needle.PressPoint(), QPointF());

        QGraphicsSceneMouseEvent left(QEvent::GraphicsSceneMousePress);
        left.setButton(Qt::LeftButton);
        left.setScenePos(QPointF(12, 34));
        // Ignored first, so that acceptance afterwards can only come from MousePress.
        left.ignore();
        needle.MousePress(&left);
        QVERIFY(left.isAccepted());
        QVERIFY(needle.SelectionFrame()->isVisible());
        QVERIFY(needle.SelectionFrame()->isEnabled());
        // A left press shows and enables the frame and records the scene position as the press
        // point.
        QCOMPARE(needle.PressPoint(), QPointF(12, 34));

        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButton(Qt::LeftButton);
        move.setScenePos(QPointF(50, 60));
        move.ignore();
        needle.MouseMove(&move);
        QVERIFY(move.isAccepted());
        // The frame goes to the move's scene position (50, 60); it is not shifted by the distance
        // from the press point.
        QCOMPARE(needle.SelectionFrame()->pos(), QPointF(50, 60));
        // Only the frame follows; the line stays.
        QCOMPARE(needle.GraphicsItem()->pos(), QPointF(0, 0));

        QGraphicsSceneMouseEvent noButton(QEvent::GraphicsSceneMouseMove);
        noButton.setScenePos(QPointF(90, 90));
        // A move without a button leaves the frame where it was.
        needle.MouseMove(&noButton);
        QCOMPARE(needle.SelectionFrame()->pos(), QPointF(50, 60));
    }
};

LOKARION_TEST_MAIN(TestCabItems)
#include "tst_CabItems.moc"
