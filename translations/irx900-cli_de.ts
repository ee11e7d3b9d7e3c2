<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>irx::chart</name>
    <message>
        <location filename="../src/chart/chart_image.cpp" line="+26"/>
        <source>It is not a regular file</source>
        <translation>Es ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The chart image could not be encoded</source>
        <translation>Das Diagrammbild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>irx::cli</name>
    <message>
        <location filename="../src/cli/capture_command.cpp" line="+29"/>
        <source>Writes the meter cable&apos;s raw input reports as a capture file, for --replay.</source>
        <translation>Schreibt die rohen Eingabeberichte des Messgerätekabels als Mitschnittdatei, für --replay.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The capture file (standard output when absent or -)</source>
        <translation>Die Mitschnittdatei (Standardausgabe, wenn nicht angegeben oder -)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>could not write the capture</source>
        <translation>der Mitschnitt konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 reports captured (interrupted)</source>
        <translation>%1 Berichte mitgeschnitten (unterbrochen)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 reports captured</source>
        <translation>%1 Berichte mitgeschnitten</translation>
    </message>
    <message>
        <location filename="../src/cli/chart_command.cpp" line="+53"/>
        <source>--size wants WIDTHxHEIGHT in pixels, each from 1 to %1, not &apos;%2&apos;</source>
        <translation>--size erwartet BREITExHÖHE in Pixeln, jeweils von 1 bis %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Draws one page of a saved table&apos;s trend chart as the window&apos;s chart shows it: resistances in ohms on a logarithmic axis, voltages in volts on their own, overloads as markers at the top; a line breaks at an overload and wherever the test changes.</source>
        <translation>Zeichnet eine Seite des Trenddiagramms einer gespeicherten Tabelle so, wie das Diagramm des Fensters sie zeigt: Widerstände in Ohm auf einer logarithmischen Achse, Spannungen in Volt auf einer eigenen, Überläufe als Marken am oberen Rand; eine Linie bricht bei einem Überlauf ab und überall dort, wo die Prüfung wechselt.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The page to draw (1 by default)</source>
        <translation>Die zu zeichnende Seite (standardmäßig 1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Readings a page, 0 for all on one (100 by default, as in the window)</source>
        <translation>Messwerte je Seite, 0 für alle auf einer (standardmäßig 100, wie im Fenster)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The picture&apos;s size in pixels (800x450 by default)</source>
        <translation>Die Bildgröße in Pixeln (standardmäßig 800x450)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/cli/decode_command.cpp" line="+35"/>
        <location filename="../src/cli/report_command.cpp" line="+88"/>
        <source>The decimal separator of the values (the locale&apos;s by default)</source>
        <translation>Das Dezimaltrennzeichen der Werte (standardmäßig das des Gebietsschemas)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/convert_command.cpp" line="+39"/>
        <location filename="../src/cli/history_add_command.cpp" line="+147"/>
        <location filename="../src/cli/report_command.cpp" line="+7"/>
        <location filename="../src/cli/tests_command.cpp" line="+48"/>
        <source>The table file (.xls, .txt or .xml; - for standard input)</source>
        <translation>Die Tabellendatei (.xls, .txt oder .xml; - für die Standardeingabe)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The picture: .png, .svg or .bmp; - for standard output</source>
        <translation>Das Bild: .png, .svg oder .bmp; - für die Standardausgabe</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the chart</source>
        <translation>das Diagramm</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>there is no page %1: the chart has %2 page</source>
        <translation>es gibt keine Seite %1: das Diagramm hat %2 Seite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>there is no page %1: the chart has %2 pages</source>
        <translation>es gibt keine Seite %1: das Diagramm hat %2 Seiten</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>wrote page %1 of %2 (%3 readings plotted from %4 records) to %5</source>
        <translation>Seite %1 von %2 (%3 Messwerte aus %4 Datensätzen gezeichnet) nach %5 geschrieben</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="+38"/>
        <source>Usage</source>
        <translation>Aufruf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OPTIONS</source>
        <translation>OPTIONEN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Positionals</source>
        <translation>Operanden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>REQUIRED</source>
        <translation>ERFORDERLICH</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print this help and exit</source>
        <translation>Diese Hilfe ausgeben und beenden</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>wants a whole number from %1, not &apos;%2&apos;</source>
        <translation>erwartet eine ganze Zahl von %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <location filename="../src/cli/convert_command.cpp" line="-17"/>
        <source>Loads a table file and saves it in the format --format names, else the one OUT&apos;s extension selects.</source>
        <translation>Lädt eine Tabellendatei und speichert sie im Format, das --format nennt, sonst in dem, das die Endung von OUT wählt.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The decimal separator of the value texts, for the SI value of .csv and .xlsx (the locale&apos;s by default)</source>
        <translation>Das Dezimaltrennzeichen der Werttexte, für den SI-Wert von .csv und .xlsx (standardmäßig das des Gebietsschemas)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file to write: .xls or .txt tab-separated text, .xml XML, .csv CSV for spreadsheets, .xlsx a workbook; - for standard output</source>
        <translation>Die zu schreibende Datei: .xls oder .txt tabulatorgetrennter Text, .xml XML, .csv CSV für Tabellenkalkulationen, .xlsx eine Arbeitsmappe; - für die Standardausgabe</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/cli/record_command.cpp" line="+445"/>
        <source>the table</source>
        <translation>die Tabelle</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot save %1: %2</source>
        <translation>%1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>converted %1 records from %2 to %3</source>
        <translation>%1 Datensätze von %2 nach %3 umgewandelt</translation>
    </message>
    <message>
        <location filename="../src/cli/decode_command.cpp" line="-14"/>
        <source>Runs a capture through reassembly, interpretation and the recording policy with the window&apos;s start-up settings, and prints one line per record.</source>
        <translation>Führt einen Mitschnitt durch Zusammensetzen, Auswertung und Aufzeichnungsregeln mit den Starteinstellungen des Fensters und gibt eine Zeile je Datensatz aus.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Print one line per frame before the records</source>
        <translation>Vor den Datensätzen eine Zeile je Frame ausgeben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record a run of equal values once</source>
        <translation>Eine Folge gleicher Werte nur einmal aufzeichnen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record limit (10000 by default)</source>
        <translation>Die Datensatzgrenze (standardmäßig 10000)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The capture; standard input when absent or -</source>
        <translation>Der Mitschnitt; die Standardeingabe, wenn nicht angegeben oder -</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location filename="../src/cli/devices_command.cpp" line="+31"/>
        <source>Lists the HID devices the program sees, one a line, and says whether the meter cable can be used, and why not.</source>
        <translation>Listet die HID-Geräte, die das Programm sieht, eines je Zeile, und sagt, ob sich das Messgerätekabel benutzen lässt, und wenn nicht, warum.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each device is opened for reading and writing once, and closed again at once.
Exit status: 0 when the meter cable is plugged in and opens for reading and writing,
1 otherwise.</source>
        <translation>Jedes Gerät wird einmal zum Lesen und Schreiben geöffnet und sofort wieder geschlossen.
Exit-Status: 0, wenn das Messgerätekabel eingesteckt ist und sich zum Lesen und Schreiben
öffnen lässt, sonst 1.</translation>
    </message>
    <message>
        <location filename="../src/cli/drawing_program.cpp" line="+57"/>
        <source>cannot run %1: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <location filename="../src/cli/history_add_command.cpp" line="-90"/>
        <source>--test: wants a test&apos;s number from 1, as &apos;irx900-cli tests&apos; gives it, not %1</source>
        <translation>--test: erwartet die Nummer einer Prüfung ab 1, wie &apos;irx900-cli tests&apos; sie angibt, nicht %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 reading</source>
        <translation>%1 Messwert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 readings</source>
        <translation>%1 Messwerte</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Files the insulation tests of a table file under an asset in the history: their figures and readings, the conditions given here, and with a machine the verdict by the minimums of IEEE Std 43-2013. A table without dates takes the day the file was last written (standard input: today).</source>
        <translation>Legt die Isolationsprüfungen einer Tabellendatei unter einem Betriebsmittel im Verlauf ab: ihre Kennwerte und Messwerte, die hier angegebenen Bedingungen und, mit einer Maschine, die Bewertung nach den Mindestwerten von IEEE Std 43-2013. Eine Tabelle ohne Datum erhält den Tag, an dem die Datei zuletzt geschrieben wurde (Standardeingabe: heute).</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The asset the tests were made on, its ID as the history is to keep it (required)</source>
        <translation>Das Betriebsmittel, an dem die Prüfungen gemacht wurden, mit der ID, unter der der Verlauf es führen soll (erforderlich)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>File test N alone, numbered as &apos;irx900-cli tests&apos; numbers them (all by default)</source>
        <translation>Nur Prüfung N ablegen, nummeriert wie &apos;irx900-cli tests&apos; sie nummeriert (standardmäßig alle)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>What the asset is, e.g. &apos;pump motor 4&apos; (kept with the asset)</source>
        <translation>Was das Betriebsmittel ist, z. B. &apos;Pumpenmotor 4&apos; (beim Betriebsmittel gespeichert)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Where the asset is (kept with the asset)</source>
        <translation>Wo das Betriebsmittel steht (beim Betriebsmittel gespeichert)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The ambient temperature in °C (-40 to 60)</source>
        <translation>Die Umgebungstemperatur in °C (-40 bis 60)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The relative humidity in % (0 to 100)</source>
        <translation>Die relative Feuchte in % (0 bis 100)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Who made the tests</source>
        <translation>Wer die Prüfungen gemacht hat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The serial number of the meter</source>
        <translation>Die Seriennummer des Messgeräts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A note on the tests</source>
        <translation>Eine Notiz zu den Prüfungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/cli/tests_command.cpp" line="-4"/>
        <source>The decimal separator of the value texts (the locale&apos;s by default)</source>
        <translation>Das Dezimaltrennzeichen der Werttexte (standardmäßig das des Gebietsschemas)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--asset: the asset the tests were made on is required</source>
        <translation>--asset: das Betriebsmittel, an dem die Prüfungen gemacht wurden, ist erforderlich</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>--ambient: wants degrees Celsius from -40 to 60, such as 21.5, not %1</source>
        <translation>--ambient: erwartet Grad Celsius von -40 bis 60, etwa 21.5, nicht %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--humidity: wants a relative humidity in % from 0 to 100, such as 65, not %1</source>
        <translation>--humidity: erwartet eine relative Feuchte in % von 0 bis 100, etwa 65, nicht %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/cli/table_input.cpp" line="+99"/>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no insulation tests among the %1 record of %2: nothing filed</source>
        <translation>keine Isolationsprüfungen unter dem %1 Datensatz von %2: nichts abgelegt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no insulation tests among the %1 records of %2: nothing filed</source>
        <translation>keine Isolationsprüfungen unter den %1 Datensätzen von %2: nichts abgelegt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 has %2 insulation test, no test %3: nothing filed</source>
        <translation>%1 hat %2 Isolationsprüfung, keine Prüfung %3: nichts abgelegt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has %2 insulation tests, no test %3: nothing filed</source>
        <translation>%1 hat %2 Isolationsprüfungen, keine Prüfung %3: nichts abgelegt</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>filed test %1 (%2) under asset %3 in %4</source>
        <translation>Prüfung %1 (%2) unter Betriebsmittel %3 in %4 abgelegt</translation>
    </message>
    <message>
        <location filename="../src/cli/history_command.cpp" line="+14"/>
        <source>Usage: irx900-cli history SUBCOMMAND [OPTIONS] [ARGUMENTS]
Keeps the insulation tests of each asset (a motor, a cable, a winding) in a history store, to compare them over the years.

Subcommands:
  add IN --asset ID     File the tests of a table file under an asset
  list [--asset ID]     List the filed tests (text, csv or json)
  export ASSET OUT      Write an asset&apos;s history as .csv, .xlsx or .pdf

The store is the SQLite file $XDG_DATA_HOME/irx900/history.sqlite (or
~/.local/share/irx900/history.sqlite) unless --store or IRX900_STORE names another:
sqlite:PATH, or a postgresql:// URI (its password is better kept in ~/.pgpass).

&apos;irx900-cli history SUBCOMMAND --help&apos; describes a subcommand&apos;s options.
</source>
        <translation>Aufruf: irx900-cli history UNTERBEFEHL [OPTIONEN] [ARGUMENTE]
Führt die Isolationsprüfungen jedes Betriebsmittels (ein Motor, ein Kabel, eine Wicklung) in einem Verlaufsspeicher, um sie über die Jahre zu vergleichen.

Unterbefehle:
  add IN --asset ID     Die Prüfungen einer Tabellendatei unter einem Betriebsmittel ablegen
  list [--asset ID]     Die abgelegten Prüfungen auflisten (text, csv oder json)
  export ASSET OUT      Den Verlauf eines Betriebsmittels als .csv, .xlsx oder .pdf schreiben

Der Speicher ist die SQLite-Datei $XDG_DATA_HOME/irx900/history.sqlite (oder
~/.local/share/irx900/history.sqlite), sofern --store oder IRX900_STORE keinen anderen nennt:
sqlite:PFAD oder eine postgresql://-URI (ihr Passwort steht besser in ~/.pgpass).

&apos;irx900-cli history UNTERBEFEHL --help&apos; beschreibt die Optionen eines Unterbefehls.
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The history store: sqlite:PATH or a postgresql:// URI (IRX900_STORE, else the default file)</source>
        <translation>Der Verlaufsspeicher: sqlite:PFAD oder eine postgresql://-URI (IRX900_STORE, sonst die Standarddatei)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the asset&apos;s ID is blank</source>
        <translation>die ID des Betriebsmittels ist leer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the asset&apos;s ID is not UTF-8 text</source>
        <translation>die ID des Betriebsmittels ist kein UTF-8-Text</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>is not UTF-8 text</source>
        <translation>ist kein UTF-8-Text</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>wants a subcommand: add, list or export</source>
        <translation>erwartet einen Unterbefehl: add, list oder export</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>wants a subcommand add, list or export, not %1</source>
        <translation>erwartet einen Unterbefehl add, list oder export, nicht %1</translation>
    </message>
    <message>
        <location filename="../src/cli/history_export_command.cpp" line="+52"/>
        <source>Writes an asset&apos;s filed tests, by date, as a spreadsheet (.csv, .xlsx: a row a test with its conditions, figures and verdict) or as a one-page record (.pdf).</source>
        <translation>Schreibt die abgelegten Prüfungen eines Betriebsmittels nach Datum als Tabelle (.csv, .xlsx: eine Zeile je Prüfung mit ihren Bedingungen, Kennwerten und ihrer Bewertung) oder als einseitigen Bericht (.pdf).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The asset&apos;s ID, exactly as filed</source>
        <translation>Die ID des Betriebsmittels, genau wie abgelegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file to write: .csv, .xlsx or .pdf</source>
        <translation>Die zu schreibende Datei: .csv, .xlsx oder .pdf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the history is exported as .csv, .xlsx or .pdf</source>
        <translation>der Verlauf wird als .csv, .xlsx oder .pdf exportiert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>this irx900-cli was built without the report&apos;s libraries (Qt): it exports the history as .csv or .xlsx, not .pdf</source>
        <translation>dieses irx900-cli wurde ohne die Bibliotheken des Berichts (Qt) gebaut: es exportiert den Verlauf als .csv oder .xlsx, nicht als .pdf</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>no tests filed under asset %1 in %2: nothing to export</source>
        <translation>keine Prüfungen unter Betriebsmittel %1 in %2 abgelegt: nichts zu exportieren</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>wrote %1 test of asset %2 to %3</source>
        <translation>%1 Prüfung des Betriebsmittels %2 nach %3 geschrieben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>wrote %1 tests of asset %2 to %3</source>
        <translation>%1 Prüfungen des Betriebsmittels %2 nach %3 geschrieben</translation>
    </message>
    <message>
        <location filename="../src/cli/history_list_command.cpp" line="+20"/>
        <source>Lists the tests filed in the history: those of every asset, by asset ID and then by date, or those of one asset.</source>
        <translation>Listet die im Verlauf abgelegten Prüfungen: die aller Betriebsmittel, nach ID und dann nach Datum, oder die eines Betriebsmittels.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The asset whose tests to list, its ID exactly</source>
        <translation>Das Betriebsmittel, dessen Prüfungen aufgelistet werden, genau mit seiner ID</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>text (a table, the default), csv (the columns of &apos;history export&apos;, with a header) or json (an object a line)</source>
        <translation>text (eine Tabelle, die Vorgabe), csv (die Spalten von &apos;history export&apos;, mit Kopfzeile) oder json (ein Objekt je Zeile)</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/cli/tests_command.cpp" line="+18"/>
        <source>text, csv or json</source>
        <translation>text, csv oder json</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp" line="+30"/>
        <source>Usage: irx900-cli COMMAND [OPTIONS] [ARGUMENTS]
Records, converts, reports and charts IRX900 readings without the window.

Commands:
</source>
        <translation>Aufruf: irx900-cli BEFEHL [OPTIONEN] [ARGUMENTE]
Zeichnet IRX900-Messwerte ohne das Fenster auf, wandelt sie um, erstellt Berichte und Diagramme.

Befehle:
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>  record     Log readings from the meter into a table file as they come
  capture    Write the cable&apos;s raw input reports as a capture file
</source>
        <translation>  record     Messwerte des Messgeräts laufend in eine Tabellendatei aufzeichnen
  capture    Die rohen Eingabeberichte des Kabels als Mitschnittdatei schreiben
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>  devices    List the HID devices and say whether the meter cable can be used
  convert    Save a table file in another format (text, XML, CSV, XLSX)
  tests      Find a table file&apos;s insulation tests: R(1 min), DAR, PI, a verdict
  history    File a table file&apos;s tests under an asset; list and export the history
  report     Render a table file as the data report (PDF, HTML, text, CSV)
  chart      Draw a table file&apos;s trend chart (PNG, SVG, BMP)
  decode     Run a capture through the decoder and print its records
  simulate   Write the simulated meter&apos;s session as a capture

Options:
  -h, --help     Print this help and exit
  --version      Print the version and exit

&apos;irx900-cli COMMAND --help&apos; describes a command&apos;s options. Data goes to standard output,
messages to standard error; -q (--quiet) after the command silences the messages.
Exit status: 0 success, 1 failure at run time (a file, the device), 2 bad usage.
</source>
        <translation>  devices    Die HID-Geräte auflisten und sagen, ob sich das Messgerätekabel benutzen lässt
  convert    Eine Tabellendatei in einem anderen Format speichern (Text, XML, CSV, XLSX)
  tests      Die Isolationsprüfungen einer Tabellendatei finden: R(1 min), DAR, PI, Bewertung
  history    Prüfungen einer Tabellendatei unter einem Betriebsmittel ablegen; den Verlauf
             auflisten und exportieren
  report     Eine Tabellendatei als Datenbericht ausgeben (PDF, HTML, Text, CSV)
  chart      Das Trenddiagramm einer Tabellendatei zeichnen (PNG, SVG, BMP)
  decode     Einen Mitschnitt durch den Decoder schicken und seine Datensätze ausgeben
  simulate   Die Sitzung des simulierten Messgeräts als Mitschnitt schreiben

Optionen:
  -h, --help     Diese Hilfe ausgeben und beenden
  --version      Die Version ausgeben und beenden

&apos;irx900-cli BEFEHL --help&apos; beschreibt die Optionen eines Befehls. Daten gehen auf die
Standardausgabe, Meldungen auf die Standardfehlerausgabe; -q (--quiet) nach dem Befehl
unterdrückt die Meldungen.
Exit-Status: 0 Erfolg, 1 Fehler zur Laufzeit (eine Datei, das Gerät), 2 falscher Aufruf.
</translation>
    </message>
    <message>
        <location line="+26"/>
        <location filename="../src/cli/output_destination.cpp" line="+79"/>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>drawing reports, charts and PDF records needs the irx900 package (the window&apos;s drawing); install it</source>
        <translation>zum Zeichnen von Berichten, Diagrammen und PDF-Berichten wird das Paket irx900 (das Zeichnen des Fensters) benötigt; bitte installieren</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; is no command</source>
        <translation>&apos;%1&apos; ist kein Befehl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Try &apos;irx900-cli --help&apos;.</source>
        <translation>Siehe &apos;irx900-cli --help&apos;.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>could not write the output</source>
        <translation>die Ausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Try &apos;irx900-cli %1 --help&apos;.</source>
        <translation>Siehe &apos;irx900-cli %1 --help&apos;.</translation>
    </message>
    <message>
        <location filename="../src/cli/meter_source.cpp" line="+17"/>
        <source>Read the simulated meter instead of the cable</source>
        <translation>Das simulierte Messgerät statt des Kabels lesen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Play a capture file (standard input for -) at the cable&apos;s pace instead of reading the cable</source>
        <translation>Eine Mitschnittdatei (Standardeingabe für -) im Takt des Kabels abspielen, statt das Kabel zu lesen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop after N seconds</source>
        <translation>Nach N Sekunden aufhören</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/record_command.cpp" line="+7"/>
        <source>--demo and --replay exclude each other</source>
        <translation>--demo und --replay schließen einander aus</translation>
    </message>
    <message>
        <location filename="../src/cli/option_values.h" line="+30"/>
        <source>%1: wants %2, not %3</source>
        <translation>%1: erwartet %2, nicht %3</translation>
    </message>
    <message>
        <location filename="../src/cli/output_destination.cpp" line="-46"/>
        <source>cannot make a scratch folder in %1</source>
        <translation>in %1 kann kein Arbeitsordner angelegt werden</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+9"/>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <location filename="../src/cli/output_format.cpp" line="+16"/>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <location line="+58"/>
        <source>--format: wants %1, not %2</source>
        <translation>--format: erwartet %1, nicht %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>- (standard output) needs --format %1</source>
        <translation>- (Standardausgabe) braucht --format %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 is written as %2, or as --format %3 says</source>
        <translation>%1 wird als %2 geschrieben, oder wie --format %3 sagt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>will not write %1 to a terminal: redirect standard output to a file or a pipe</source>
        <translation>%1 wird nicht auf ein Terminal geschrieben: leiten Sie die Standardausgabe in eine Datei oder eine Pipe um</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The format of OUT, whatever its name (by default its extension&apos;s; needed for -)</source>
        <translation>Das Format von OUT, wie immer es heißt (standardmäßig das seiner Endung; für - nötig)</translation>
    </message>
    <message>
        <location filename="../src/cli/record_command.cpp" line="-286"/>
        <source>%1 record, %2</source>
        <translation>%1 Datensatz, %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, %2</source>
        <translation>%1 Datensätze, %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, last %1 %2</source>
        <translation>, zuletzt %1 %2</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>Logs readings without the window, under its recording policy, into a table file written as they come, or as a stream of records on standard output.</source>
        <translation>Zeichnet Messwerte ohne das Fenster nach seinen Aufzeichnungsregeln auf, in eine Tabellendatei, die laufend geschrieben wird, oder als Strom von Datensätzen auf der Standardausgabe.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The table file: .xls or .txt tab-separated text, .xml an XML datapacket (.csv and .xlsx are written at the end); - for standard output</source>
        <translation>Die Tabellendatei: .xls oder .txt tabulatorgetrennter Text, .xml ein XML-Datenpaket (.csv und .xlsx werden am Ende geschrieben); - für die Standardausgabe</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Print each record on standard output as it is recorded: CSV after a header, or one JSON object a line</source>
        <translation>Jeden Datensatz bei seiner Aufzeichnung auf der Standardausgabe ausgeben: CSV nach einer Kopfzeile oder ein JSON-Objekt je Zeile</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --replay: play the capture as fast as it can be read, with the records and times the paced replay would give (--seconds counts the capture&apos;s time)</source>
        <translation>Mit --replay: die Aufzeichnung so schnell abspielen, wie sie sich lesen lässt, mit den Datensätzen und Zeiten, die das Abspielen im Takt des Kabels ergäbe (--seconds zählt die Zeit der Aufzeichnung)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record limit: records 1 to N are kept</source>
        <translation>Die Datensatzgrenze: die Datensätze 1 bis N werden behalten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record at most one reading every S seconds</source>
        <translation>Höchstens einen Messwert alle S Sekunden aufzeichnen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skip a reading whose value equals the last recorded one</source>
        <translation>Einen Messwert überspringen, dessen Wert dem zuletzt aufgezeichneten gleicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The record limit is %1 unless --limit says otherwise, as in the window at start-up.
Each record goes to standard error as it comes (on a terminal, one status line;
with --fast only the count at the end).
Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the run with everything saved; so does
the end of the reader of standard output, with exit status 1.</source>
        <translation>Die Datensatzgrenze ist %1, sofern --limit nichts anderes sagt, wie im Fenster beim Start.
Jeder Datensatz geht bei seinem Eintreffen auf die Standardfehlerausgabe (auf einem
Terminal als eine Statuszeile; mit --fast nur die Anzahl am Ende). Strg-C, SIGTERM, SIGHUP
und SIGQUIT beenden den Lauf mit allem gespeichert; ebenso das Ende des Lesers der
Standardausgabe, mit Exit-Status 1.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--out FILE or --stream is required</source>
        <translation>--out DATEI oder --stream ist erforderlich</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--fast plays a capture: it needs --replay FILE</source>
        <translation>--fast spielt eine Aufzeichnung ab: es braucht --replay DATEI</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>csv or jsonl</source>
        <translation>csv oder jsonl</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--stream and --out - would both write to standard output</source>
        <translation>--stream und --out - würden beide auf die Standardausgabe schreiben</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--format: names the format of --out, which is not given</source>
        <translation>--format: nennt das Format von --out, das nicht angegeben ist</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>%1 records (interrupted)</source>
        <translation>%1 Datensätze (unterbrochen)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records (standard output closed)</source>
        <translation>%1 Datensätze (Standardausgabe geschlossen)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <location filename="../src/cli/record_output.cpp" line="+51"/>
        <source>%1; the readings are kept in memory and written at the end</source>
        <translation>%1; die Messwerte bleiben im Speicher und werden am Ende geschrieben</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>the readings are in %1</source>
        <translation>die Messwerte sind in %1</translation>
    </message>
    <message>
        <location filename="../src/cli/report_command.cpp" line="-33"/>
        <source>page %1 of %2 (%3%)</source>
        <translation>Seite %1 von %2 (%3%)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>, %1 left</source>
        <translation>, noch %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Renders a saved table as the data report: its records, then the insulation tests among them with their figures. Given the winding, each test also shows R(1 min) at 40 °C and a verdict.</source>
        <translation>Gibt eine gespeicherte Tabelle als Datenbericht aus: ihre Datensätze, dann die Isolationsprüfungen darin mit ihren Kennwerten. Mit Angaben zur Wicklung zeigt jede Prüfung auch R(1 min) bei 40 °C und eine Bewertung.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The report: .pdf, .html, .txt or .csv; - for standard output</source>
        <translation>Der Bericht: .pdf, .html, .txt oder .csv; - für die Standardausgabe</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the report</source>
        <translation>der Bericht</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 page</source>
        <translation>%1 Seite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 test</source>
        <translation>%1 Prüfung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 tests</source>
        <translation>%1 Prüfungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>wrote %1 of %2 records and %3 from %4 to %5</source>
        <translation>%1 mit %2 Datensätzen und %3 aus %4 nach %5 geschrieben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>wrote %1 of %2 records from %3 to %4</source>
        <translation>%1 mit %2 Datensätzen aus %3 nach %4 geschrieben</translation>
    </message>
    <message>
        <location filename="../src/cli/simulate_command.cpp" line="+17"/>
        <source>Writes the simulated meter&apos;s session as a capture to standard output.</source>
        <translation>Schreibt die Sitzung des simulierten Messgeräts als Mitschnitt auf die Standardausgabe.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Play N seconds of the session (the whole session by default)</source>
        <translation>N Sekunden der Sitzung abspielen (standardmäßig die ganze Sitzung)</translation>
    </message>
    <message>
        <location filename="../src/cli/standard_streams.cpp" line="+9"/>
        <source>Print no messages on standard error, only errors</source>
        <translation>Keine Meldungen auf der Standardfehlerausgabe ausgeben, nur Fehler</translation>
    </message>
    <message>
        <location filename="../src/cli/table_input.cpp" line="-39"/>
        <source>cannot read standard input: %1</source>
        <translation>die Standardeingabe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>cannot spool standard input: %1</source>
        <translation>die Standardeingabe kann nicht zwischengespeichert werden: %1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>cannot load %1: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <location filename="../src/cli/tests_command.cpp" line="-37"/>
        <source>Finds the insulation tests of a table file and gives their figures: R(15 s), R(30 s), R(1 min), R(10 min), DAR and PI, R(1 min) at 40 °C, and with a machine a verdict by the minimums of IEEE Std 43-2013.</source>
        <translation>Findet die Isolationsprüfungen einer Tabellendatei und gibt ihre Kennwerte an: R(15 s), R(30 s), R(1 min), R(10 min), DAR und PI, R(1 min) bei 40 °C und, mit einer Maschine, eine Bewertung nach den Mindestwerten von IEEE Std 43-2013.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>DAR as R(1 min) / R(30 s) (30, the default) or / R(15 s)</source>
        <translation>DAR als R(1 min) / R(30 s) (30, die Vorgabe) oder / R(15 s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>text (a table, the default), csv (with a header) or json (an object a line)</source>
        <translation>text (eine Tabelle, die Vorgabe), csv (mit Kopfzeile) oder json (ein Objekt je Zeile)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>30 or 15</source>
        <translation>30 oder 15</translation>
    </message>
    <message>
        <location filename="../src/cli/winding_options.cpp" line="+11"/>
        <source>The winding temperature in °C (-40 to 150), to take R(1 min) to 40 °C</source>
        <translation>Die Wicklungstemperatur in °C (-40 bis 150), um R(1 min) auf 40 °C umzurechnen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Judge each test: form (form-wound, built after about 1970: 100 MΩ), random (random-wound, or form-wound below 1 kV: 5 MΩ) or old (built before about 1970, field windings: rated kV + 1 MΩ)</source>
        <translation>Jede Prüfung bewerten: form (Formspulenwicklung, gebaut nach etwa 1970: 100 MΩ), random (Träufelwicklung oder Formspulenwicklung unter 1 kV: 5 MΩ) oder old (gebaut vor etwa 1970, Erregerwicklungen: Bemessungs-kV + 1 MΩ)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The rated voltage in kV (up to 100), for old</source>
        <translation>Die Bemessungsspannung in kV (bis 100), für old</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The insulation class A, B, F or H: judge the PI too (at least 1.5 for A, 2.0 for the others)</source>
        <translation>Die Isolierstoffklasse A, B, F oder H: auch den PI bewerten (mindestens 1.5 für A, 2.0 für die anderen)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>form, random or old</source>
        <translation>form, random oder old</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>A, B, F or H</source>
        <translation>A, B, F oder H</translation>
    </message>
</context>
<context>
    <name>irx::files</name>
    <message>
        <location filename="../src/files/io/byte_sink.cpp" line="+17"/>
        <location filename="../src/files/io/safe_file_writer.cpp" line="+164"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="+62"/>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location filename="../src/files/io/recovery_journal.cpp" line="+65"/>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>no folder for the recovery journal (HOME is not set)</source>
        <translation>kein Ordner für das Wiederherstellungsprotokoll (HOME ist nicht gesetzt)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="-23"/>
        <source>cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot lock %1</source>
        <translation>%1 kann nicht gesperrt werden</translation>
    </message>
    <message>
        <location filename="../src/files/io/safe_file_writer.cpp" line="-102"/>
        <location line="+3"/>
        <source>cannot follow the link %1</source>
        <translation>dem Link %1 kann nicht gefolgt werden</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <location line="+11"/>
        <location line="+94"/>
        <source>cannot replace %1</source>
        <translation>%1 kann nicht ersetzt werden</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>cannot replace %1: it is not a regular file (a device, a FIFO or a socket)</source>
        <translation>%1 kann nicht ersetzt werden: es ist keine reguläre Datei (ein Gerät, ein FIFO oder ein Socket)</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>cannot create a temporary file for %1</source>
        <translation>für %1 kann keine temporäre Datei angelegt werden</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="+44"/>
        <source>cannot flush %1</source>
        <translation>%1 kann nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <location filename="../src/files/table_file.cpp" line="+47"/>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Save table to specified file: %1 Scuss!</source>
        <translation>Tabelle in der angegebenen Datei gespeichert: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not save table to specified file: %1</source>
        <translation>Die Tabelle konnte nicht in der angegebenen Datei gespeichert werden: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: .csv and .xlsx files are exports for spreadsheets and are not read back. Open the .xls, .xml or .txt file of the table instead.</source>
        <translation>%1 kann nicht geöffnet werden: .csv- und .xlsx-Dateien sind Exporte für Tabellenkalkulationen und werden nicht wieder eingelesen. Öffnen Sie stattdessen die .xls-, .xml- oder .txt-Datei der Tabelle.</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>not enough memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <location filename="../src/files/table_file.h" line="+32"/>
        <source>Failed to Load File!</source>
        <translation>Die Datei konnte nicht geladen werden!</translation>
    </message>
    <message>
        <location filename="../src/files/text/table_text_appender.cpp" line="+11"/>
        <source>cannot empty %1</source>
        <translation>%1 kann nicht geleert werden</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>cannot close %1</source>
        <translation>%1 kann nicht geschlossen werden</translation>
    </message>
    <message>
        <location filename="../src/files/text/table_text_reader.cpp" line="+72"/>
        <source>line %1: longer than %2 bytes</source>
        <translation>Zeile %1: länger als %2 Bytes</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>an empty line</source>
        <translation>eine leere Zeile</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than six parts</source>
        <translation>mehr als sechs Teile</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a valid integer value</source>
        <translation>%1 ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is not a time in the format &apos;%2&apos;</source>
        <translation>%1 ist keine Uhrzeit im Format &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>line %1: the table holds %2 records, its limit</source>
        <translation>Zeile %1: die Tabelle fasst %2 Datensätze, ihre Grenze</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>irx::history</name>
    <message>
        <location filename="../src/history/pg_connection.h" line="+97"/>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the history store %1 gave &quot;%2&quot; where %3 belongs</source>
        <translation>der Verlaufsspeicher %1 lieferte „%2“, wo %3 hingehört</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>a text holds a NUL character</source>
        <translation>ein Text enthält ein NUL-Zeichen</translation>
    </message>
    <message>
        <location filename="../src/history/pg_store.cpp" line="+76"/>
        <source>cannot bring the history store %1 up to date</source>
        <translation>der Verlaufsspeicher %1 kann nicht auf den neuesten Stand gebracht werden</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>out of memory</source>
        <translation>kein Arbeitsspeicher mehr</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/history/sqlite_store.cpp" line="+191"/>
        <source>the asset has no ID</source>
        <translation>das Betriebsmittel hat keine ID</translation>
    </message>
    <message>
        <location filename="../src/history/sqlite_store.cpp" line="-155"/>
        <source>cannot create the folder %1 of the history store %2: %3</source>
        <translation>der Ordner %1 des Verlaufsspeichers %2 kann nicht angelegt werden: %3</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>it keeps no write-ahead log</source>
        <translation>er führt kein Write-Ahead-Log</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>it is read-only</source>
        <translation>er ist schreibgeschützt</translation>
    </message>
    <message>
        <location filename="../src/history/store_location.cpp" line="+25"/>
        <source>it was opened to read</source>
        <translation>er wurde zum Lesen geöffnet</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>the history store %1 names no file</source>
        <translation>der Verlaufsspeicher %1 nennt keine Datei</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the history store %1 is neither sqlite:PATH nor a postgresql:// URI</source>
        <translation>der Verlaufsspeicher %1 ist weder sqlite:PFAD noch eine postgresql://-URI</translation>
    </message>
    <message>
        <location filename="../src/history/store_messages.cpp" line="+8"/>
        <source>cannot open the history store %1</source>
        <translation>der Verlaufsspeicher %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot read the history store %1</source>
        <translation>der Verlaufsspeicher %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot file the test into the history store %1</source>
        <translation>die Prüfung kann nicht im Verlaufsspeicher %1 abgelegt werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot bring the history store %1 to schema version %2</source>
        <translation>der Verlaufsspeicher %1 kann nicht auf Schemaversion %2 gebracht werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the history store %1 has schema version %2; this program knows up to %3</source>
        <translation>der Verlaufsspeicher %1 hat Schemaversion %2; dieses Programm kennt nur bis %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the history store %1 holds an unknown %2 &quot;%3&quot;</source>
        <translation>der Verlaufsspeicher %1 enthält als %2 den unbekannten Wert „%3“</translation>
    </message>
    <message>
        <location filename="../src/history/store_rows.h" line="+218"/>
        <source>bound</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>machine</source>
        <translation>Maschine</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>insulation class</source>
        <translation>Isolierstoffklasse</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>unit</source>
        <translation>Einheit</translation>
    </message>
</context>
<context>
    <name>irx::link</name>
    <message>
        <location filename="../src/link/capture_file.cpp" line="+38"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>longer than %1 characters</source>
        <translation>länger als %1 Zeichen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 is not a hex byte</source>
        <translation>%1 ist kein Hex-Byte</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the capture could not be read</source>
        <translation>der Mitschnitt konnte nicht gelesen werden</translation>
    </message>
    <message>
        <location filename="../src/link/capture_input.cpp" line="+35"/>
        <source>Cannot open capture file &quot;%1&quot;</source>
        <translation>Die Mitschnittdatei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot keep standard input for playing: %1</source>
        <translation>die Standardeingabe kann nicht zum Abspielen aufbewahrt werden: %1</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <location filename="../src/link/link_control.cpp" line="+45"/>
        <source> &quot;irx900-cli devices&quot; shows what the program sees.</source>
        <translation> „irx900-cli devices“ zeigt, was das Programm sieht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The meter cable &quot;%1&quot; at %2 is in use by another program. Close that program, then connect again.</source>
        <translation>Das Messgerätekabel „%1“ an %2 wird von einem anderen Programm benutzt. Schließen Sie dieses Programm und verbinden Sie dann erneut.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The meter cable &quot;%1&quot; was found at %2 but cannot be opened for reading and writing</source>
        <translation>Das Messgerätekabel „%1“ wurde an %2 gefunden, lässt sich aber nicht zum Lesen und Schreiben öffnen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The meter cable &quot;%1&quot; was found at %2 but cannot be opened for reading and writing (%3)</source>
        <translation>Das Messgerätekabel „%1“ wurde an %2 gefunden, lässt sich aber nicht zum Lesen und Schreiben öffnen (%3)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>. Install the udev rule 60-irx900.rules (see the README), then unplug the cable and plug it in again.</source>
        <translation>. Installieren Sie die udev-Regel 60-irx900.rules (siehe README), ziehen Sie dann das Kabel ab und stecken Sie es wieder ein.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>. Unplug the cable and plug it in again.</source>
        <translation>. Ziehen Sie das Kabel ab und stecken Sie es wieder ein.</translation>
    </message>
    <message>
        <location filename="../src/link/link_control.h" line="+45"/>
        <source>USB interface cable is not securely connected, please check and re-try.</source>
        <translation>Das USB-Schnittstellenkabel ist nicht fest angeschlossen. Bitte prüfen und erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>irx::report</name>
    <message>
        <location filename="../src/report/report_output.cpp" line="+205"/>
        <source>the report is saved as .pdf, .html, .txt or .csv, not as %1</source>
        <translation>der Bericht wird als .pdf, .html, .txt oder .csv gespeichert, nicht als %1</translation>
    </message>
    <message>
        <location filename="../src/report/history_record.cpp" line="+209"/>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht begonnen werden</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The history record could not be saved as %1: %2</source>
        <translation>Der Verlaufsbericht konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
</context>
</TS>
