#!/usr/bin/env python3
"""Writes src/lococonfig/DlgTrainConfigurator.ui from the row table below.

The configurator form has some 470 widgets in rows of the same shape; keeping them in one
table and generating the Designer file avoids hand-edited near-copies. Run it after changing
the table and commit its output:

    python3 scripts/gen_configurator_ui.py
"""

import os
from xml.sax.saxutils import escape

# Row flags: std field, min/max kind, scaling widgets.
#   minmax: "ro" both read-only with tool tips, "ro*" read-only without tool tips,
#           "rw" both editable, "min_rw" min editable and max read-only,
#           "rw*" editable without tool tips and placeholders.
GROUPS = [
    (None, [
        ("Hauptschalter:", "hauptschalter", True, "ro", False),
        ("Spannung:", "spannung", True, "ro", True),
        ("Stromabnehmer Status:", "stromabnehmer_status", True, "ro", True),
        ("Oberstrom:", "oberstrom", True, "ro", True),
        ("Batteriespannung", "batteriespannung", True, "ro", True),
        ("EbuLa Day/Night", "ebula_daynight", False, "ro", False),
        ("Führerstand", "fuehrerstand", True, "ro", False),
        ("Zugsammelschiene", "zugsammelschiene", True, "ro", True),
        ("Virtual Brake Control", "vbrake_control", False, "ro", True),
        ("Virtual Throttle Control", "vthrottle_control", False, "ro", True),
        ("Teilnehmer", "teilnehmer", True, "ro", False),
        ("System Land", "system_land", False, "ro", False),
    ]),
    ("Anzeigen", [
        ("Richtungsschalter", "reverser", False, "ro*", False),
        ("Zugkraftvorwahl", "zugkraftvorwahl", True, "ro", True),
        ("Beschleunigungsmesser", "accelerometer", True, "ro", True),
        ("Speedometer", "speedometer", True, "ro", True),
        ("Speedometer Vsoll", "speedometerVsoll", True, "ro", True),
        ("Display VSoll Steller", "vsollsteller", True, "ro", True),
        ("AFB On/Off", "afbstatus", False, "ro", False),
        ("Tür LM/Tür LM Links", "tuer_lm", False, "ro", False),
        ("Tür LM Rechts", "tuer_lm_rechts", False, "ro", False),
    ]),
    ("Sifa/PZB/LZB", [
        ("Zugart", "zugart", True, "ro", True),
        ("Sifa Aktiv", "sifa_active", True, "ro", False),
        ("Sifa Weg", "sifa_weg", True, "ro", False),
        ("Sifa Zwangsbremsung", "sifazwang", False, "min_rw", False),
        ("PZB Status", "pzb_state", False, "ro", False),
        ("PZB Aktiv/LM Betrieb", "pzb_active", True, "ro", False),
        ("PZB/LM 85/ Black", "pzb_85", False, "ro", False),
        ("PZB LM 85 Invert", "pzb_85_inv", False, "ro*", False),
        ("PZB/LM 70/1000Hz Black", "pzb_70", False, "ro", False),
        ("PZB LM 70 Invert", "pzb_70_inv", False, "ro*", False),
        ("PZB/LM 55", "pzb_55", False, "ro", False),
        ("PZB LM 55 Invert", "pzb_55_inv", False, "ro*", False),
        ("PZB/LM 1000Hz", "pzb_1000Hz", False, "ro", False),
        ("PZB LM 1000Hz Invert", "pzb_1000Hz_inv", False, "ro*", False),
        ("PZB/LM 500Hz", "pzb_500Hz", False, "ro", False),
        ("PZB LM500Hz Invert", "pzb_500Hz_inv", False, "ro*", False),
        ("PZB/LM Befehl40", "pzb_Befehl40", False, "ro", False),
        ("PZB Restriktion", "pzb_restriction", False, "ro", False),
        ("PZB Wachsamkeitstaste", "pzb_wach", False, "ro", False),
        ("PZB Zwangsbremsung", "pzbzwang", False, "ro", False),
        ("LZB Switch On/Off", "lzbonoff", True, "ro", False),
        ("LZB Aktiv/Panel On/Off", "lzbpanelstatus", False, "ro", False),
        ("LZB Distance/ 1000er", "lzbdistance", False, "ro", False),
        ("LZB Distance 100er", "lzbdistance_100", False, "ro*", False),
        ("LZB LED Balken", "lzb_balken", False, "ro*", False),
        ("LZB ML B", "lzb_ml_b", True, "ro", False),
        ("LZB ML Ende", "lzb_ml_ende", False, "ro", False),
        ("LZB ML S", "lzb_ml_s", False, "ro", False),
        ("LZB ML S invert", "lzb_ml_s_inv", False, "ro*", False),
        ("LZB ML G", "lzb_ml_g", False, "ro", False),
        ("LZB ML G invert", "lzb_ml_g_inv", False, "ro*", False),
        ("LZB ML H", "lzb_ml_h", False, "ro*", False),
        ("LZB ML H invert", "lzb_ml_h_inv", False, "ro*", False),
        ("LZB ML UE", "lzb_ml_ue", False, "ro", False),
        ("LZB Speed", "lzbspeed", False, "ro", False),
        ("LZB Ziel Speed", "lzbtargetspeed", False, "ro", False),
        "oder",
        ("LZB Ziel Speed (100er)", "lzbtargetspeedH", False, "rw*", False),
        ("LZB Ziel Speed (10er)", "lzbtargetspeedZ", False, "rw*", False),
        ("LZB Ziel Speed (1er)", "lzbtargetspeedE", False, "rw*", False),
    ]),
    ("Bremsen", [
        ("Lok-Bremszylinderdruck", "locobrakecylinderbar", True, "rw", True),
        ("Zug-Bremszylinderdruck", "trainbrakecylinderbar", False, "ro*", False),
        ("Hauptluftleitungsdruck", "hll", False, "ro*", False),
        ("Hauptluftbehälterleitungsdruck", "hbl", False, "ro*", False),
        ("Federspeicherbremse", "federspeicherbremse", True, "rw", True),
        ("Hohe Abbremsung", "HoheAbbremsung", False, "ro*", False),
        ("Bremsart", "bremsart", True, "rw", True),
    ]),
]

BOLD_LABELS = {"lzbtargetspeed", "lzbtargetspeedH", "lzbtargetspeedZ", "lzbtargetspeedE"}
COMBO_TOOLTIPS = {"hauptschalter": "Hauptschalter", "oberstrom": "Ammeter"}
STARTING_SCALE = {"vbrake_control": ("0", "100"), "vthrottle_control": ("0", "100")}

COLUMN_TITLES = ["Bezeichung", "Controller Name", "Standard\nWert", "minimaler\nWert", "maximaler\nWert",
                 "neuer min.\nWert", "neuer max.\nWert", "Werte neu\nberechnen"]
BRAKE_HEADERS = [("Bh im Zug von", None), ("Bh im Zug bis", None), ("BRH", "Bremshunderstel"),
                 ("BRA 1", "Bremsstellung 1")] + [("BRA %d" % i, None) for i in range(2, 10)]

STD_TIP = "Diesen Wert überschreiben,fall kein Controller verfügbar.\naktueller Controller Wert:"
MIN_TIP = "Controller minimaler Wert.\nnicht. veränderbar"
MAX_TIP = "Controller maximaler Wert.\nnicht. veränderbar"
OVER_MIN_TIP = "überschreibbarer minimaler Controllerwert"
OVER_MAX_TIP = "überschreibbarer maximaler Controllerwert"
ADJUST_TIP = "den aktuellen Wert an die neuen Werte angleichen."


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0
        self.label_count = 0
        self.line_count = 0

    def emit(self, text):
        self.lines.append(" " * self.depth + text)

    def open(self, text):
        self.emit(text)
        self.depth += 1

    def close(self, text):
        self.depth -= 1
        self.emit(text)

    def prop(self, name, body):
        self.emit('<property name="%s">%s</property>' % (name, body))

    def string(self, name, text):
        if text:
            self.prop(name, "<string>%s</string>" % escape(text))
        else:
            self.prop(name, "<string/>")

    def next_label(self):
        self.label_count += 1
        return "label_%d" % self.label_count

    def next_line(self):
        self.line_count += 1
        return "line_%d" % self.line_count


def bold_font(w):
    w.prop("font", "<font><weight>75</weight><bold>true</bold></font>")


def label(w, text, bold=False, align=None, name=None):
    w.open('<widget class="QLabel" name="%s">' % (name or w.next_label()))
    if bold:
        bold_font(w)
    w.string("text", text)
    if align:
        w.prop("alignment", "<set>%s</set>" % align)
    w.close("</widget>")


def line_edit(w, name, placeholder=None, tooltip=None, read_only=False, text=None, max_length=None):
    w.open('<widget class="QLineEdit" name="%s">' % name)
    if tooltip:
        w.string("toolTip", tooltip)
    if text:
        w.string("text", text)
    if max_length:
        w.prop("maxLength", "<number>%d</number>" % max_length)
    if read_only:
        w.prop("readOnly", "<bool>true</bool>")
    if placeholder:
        w.string("placeholderText", placeholder)
    w.close("</widget>")


def grid_item(w, row, column, colspan=1, rowspan=1):
    attrs = 'row="%d" column="%d"' % (row, column)
    if rowspan != 1 or colspan != 1:
        attrs += ' rowspan="%d" colspan="%d"' % (rowspan, colspan)
    w.open("<item %s>" % attrs)


def spacer(w, name):
    w.open("<item>")
    w.open('<spacer name="%s">' % name)
    w.prop("orientation", "<enum>Qt::Horizontal</enum>")
    w.prop("sizeHint", '<size><width>40</width><height>20</height></size>')
    w.close("</spacer>")
    w.close("</item>")


def function_row(w, row, entry):
    text, key, has_std, minmax, has_scale = entry
    grid_item(w, row, 0)
    label(w, text, bold=key in BOLD_LABELS)
    w.close("</item>")

    grid_item(w, row, 1)
    w.open('<widget class="QComboBox" name="comboBox_%s">' % key)
    if key in COMBO_TOOLTIPS:
        w.string("toolTip", COMBO_TOOLTIPS[key])
    w.close("</widget>")
    w.close("</item>")

    if has_std:
        grid_item(w, row, 2)
        line_edit(w, "lineEdit_%s_std" % key, "Standardwert", STD_TIP)
        w.close("</item>")

    tips = minmax in ("ro", "rw", "min_rw")
    placeholders = minmax != "rw*"
    min_ro = minmax in ("ro", "ro*")
    max_ro = minmax in ("ro", "ro*", "min_rw")
    grid_item(w, row, 3)
    line_edit(w, "lineEdit_%s_min" % key, "min Wert" if placeholders else None, MIN_TIP if tips else None, min_ro)
    w.close("</item>")
    grid_item(w, row, 4)
    line_edit(w, "lineEdit_%s_max" % key, "max Wert" if placeholders else None, MAX_TIP if tips else None, max_ro)
    w.close("</item>")

    if has_scale:
        start_min, start_max = STARTING_SCALE.get(key, (None, None))
        grid_item(w, row, 5)
        line_edit(w, "lineEdit_%s_over_min" % key, "neuer min Wert", OVER_MIN_TIP, text=start_min)
        w.close("</item>")
        grid_item(w, row, 6)
        line_edit(w, "lineEdit_%s_over_max" % key, "neuer max Wert", OVER_MAX_TIP, text=start_max)
        w.close("</item>")
        grid_item(w, row, 7)
        w.open('<widget class="QCheckBox" name="checkBox_%s_adjust">' % key)
        w.string("toolTip", ADJUST_TIP)
        w.string("text", "neu berechnen")
        w.close("</widget>")
        w.close("</item>")


def group_title(w, row, title):
    grid_item(w, row, 0)
    label(w, title, bold=True)
    w.close("</item>")
    horizontal_line(w, row + 1)
    return row + 2


def horizontal_line(w, row):
    grid_item(w, row, 0, colspan=8)
    w.open('<widget class="Line" name="%s">' % w.next_line())
    w.prop("frameShadow", "<enum>QFrame::Sunken</enum>")
    w.prop("orientation", "<enum>Qt::Horizontal</enum>")
    w.close("</widget>")
    w.close("</item>")


def rows_area(w):
    w.open('<layout class="QGridLayout" name="gridLayout_rows">')
    for column, title in enumerate(COLUMN_TITLES):
        grid_item(w, 0, column)
        label(w, title, bold=True)
        w.close("</item>")
    row = 1
    for title, entries in GROUPS:
        if title:
            row = group_title(w, row, title)
        for entry in entries:
            if entry == "oder":
                grid_item(w, row, 0)
                label(w, "oder", align="Qt::AlignCenter")
                w.close("</item>")
            else:
                function_row(w, row, entry)
            row += 1
    row = group_title(w, row, "Bremstabelle")
    grid_item(w, row, 0, colspan=8)
    brake_table(w)
    w.close("</item>")
    w.close("</layout>")


def brake_table(w):
    w.open('<widget class="QTableWidget" name="tableWidget_bremstable">')
    w.prop("minimumSize", "<size><width>0</width><height>300</height></size>")
    w.prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOn</enum>")
    w.prop("sizeAdjustPolicy", "<enum>QAbstractScrollArea::AdjustToContents</enum>")
    w.prop("rowCount", "<number>20</number>")
    w.prop("columnCount", "<number>12</number>")
    for _ in range(20):
        w.open("<row>")
        w.close("</row>")
    for text, tip in BRAKE_HEADERS:
        w.open("<column>")
        w.string("text", text)
        if tip:
            w.string("toolTip", tip)
        w.close("</column>")
    w.close("</widget>")


def header(w):
    # 1: loco name and refresh
    w.open('<item row="0" column="0">')
    w.open('<layout class="QHBoxLayout" name="horizontalLayout_loconame">')
    w.open("<item>")
    label(w, "Loco Name:")
    w.close("</item>")
    w.open("<item>")
    line_edit(w, "lineEdit_loconame", "interne TS Lokbezeichnung")
    w.close("</item>")
    w.open("<item>")
    w.open('<widget class="QPushButton" name="pushButton_refresh">')
    w.string("text", "Aktualisieren")
    w.close("</widget>")
    w.close("</item>")
    w.close("</layout>")
    w.close("</item>")

    # 2: display and configuration type
    w.open('<item row="1" column="0">')
    w.open('<layout class="QGridLayout" name="gridLayout_display">')
    grid_item(w, 0, 0)
    label(w, "Display:")
    w.close("</item>")
    grid_item(w, 0, 1)
    w.open('<widget class="QComboBox" name="comboBox_display"/>')
    w.depth -= 1
    w.close("</item>")
    grid_item(w, 0, 2)
    label(w, "Konfiguration für:", align="Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
    w.close("</item>")
    grid_item(w, 0, 3, colspan=2)
    w.open('<widget class="QComboBox" name="comboBox_configuration_typ"/>')
    w.depth -= 1
    w.close("</item>")
    w.close("</layout>")
    w.close("</item>")

    # 3: flags, version, author
    w.open('<item row="2" column="0">')
    w.open('<layout class="QHBoxLayout" name="horizontalLayout_flags">')
    for name, text in (("checkBox_isEbula", "Ebula Display"), ("checkBox_isDDI", "MFA/DDI (Traktion/Speed)"),
                       ("checkBox_isDMI", "MTD/DMI ")):
        w.open("<item>")
        w.open('<widget class="QCheckBox" name="%s">' % name)
        w.string("text", text)
        w.close("</widget>")
        w.close("</item>")
    spacer(w, "horizontalSpacer_flags")
    w.open("<item>")
    label(w, "Version:")
    w.close("</item>")
    w.open("<item>")
    # No length limit: the field must hold every version a file holds, or a save would lower it.
    line_edit(w, "lineEdit_version", "1.1")
    w.close("</item>")
    spacer(w, "horizontalSpacer_version")
    w.open("<item>")
    label(w, "Autor:")
    w.close("</item>")
    w.open("<item>")
    line_edit(w, "lineEdit_autor", "dein Alias")
    w.close("</item>")
    w.close("</layout>")
    w.close("</item>")


def scroll_area(w):
    w.open('<item row="3" column="0">')
    w.open('<widget class="QScrollArea" name="scrollArea">')
    w.prop("lineWidth", "<number>2</number>")
    w.prop("widgetResizable", "<bool>true</bool>")
    w.open('<widget class="QWidget" name="scrollAreaWidgetContents">')
    rows_area(w)
    w.close("</widget>")
    w.close("</widget>")
    w.close("</item>")


def buttons(w):
    w.open('<item row="4" column="0">')
    w.open('<layout class="QHBoxLayout" name="horizontalLayout_buttons">')
    w.open("<item>")
    w.open('<widget class="QPushButton" name="pushButton_import">')
    w.string("text", "Laden/Importieren")
    w.close("</widget>")
    w.close("</item>")
    w.open("<item>")
    w.open('<widget class="QPushButton" name="pushButton_export">')
    w.string("toolTip", "Datei zum Server senden und veröffentlichen")
    w.string("text", "Veröffentlichen")
    w.close("</widget>")
    w.close("</item>")
    w.open("<item>")
    w.open('<widget class="QDialogButtonBox" name="buttonBox">')
    w.prop("orientation", "<enum>Qt::Horizontal</enum>")
    w.prop("standardButtons", "<set>QDialogButtonBox::Apply|QDialogButtonBox::Cancel|QDialogButtonBox::Save</set>")
    w.prop("centerButtons", "<bool>false</bool>")
    w.close("</widget>")
    w.close("</item>")
    w.close("</layout>")
    w.close("</item>")


def main():
    w = Writer()
    w.emit('<?xml version="1.0" encoding="UTF-8"?>')
    w.emit("<!-- Generated by scripts/gen_configurator_ui.py from its row table; edit the table, not this file. -->")
    w.open('<ui version="4.0">')
    w.emit("<class>Dialog_Trainconfigurator</class>")
    w.open('<widget class="QDialog" name="Dialog_Trainconfigurator">')
    # Wide enough for every column of the rows (the controller names and the placeholders whole)
    # and still inside a 1280 x 800 screen with the window's frame. On a smaller screen the
    # program opens it smaller (ScreenFit limits every window to its screen's available area):
    # the header and the buttons stay in view and the rows scroll, both ways.
    w.prop("geometry", "<rect><x>0</x><y>0</y><width>1240</width><height>740</height></rect>")
    w.string("windowTitle", "Lok-Konfigurator")
    w.open('<layout class="QGridLayout" name="gridLayout">')
    header(w)
    scroll_area(w)
    buttons(w)
    w.close("</layout>")
    w.close("</widget>")
    w.emit("<resources/>")
    w.emit("<connections/>")
    w.close("</ui>")

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "lococonfig",
                       "DlgTrainConfigurator.ui")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(w.lines) + "\n")


if __name__ == "__main__":
    main()
