<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>irx::app</name>
    <message>
        <location filename="../src/app/standard_error_box.cpp" line="+29"/>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>irx::app::AboutText</name>
    <message>
        <location filename="../src/app/about_text.cpp" line="+24"/>
        <source>The udev rule that lets you open the cable: &lt;code&gt;%1&lt;/code&gt;</source>
        <translation>Die udev-Regel, mit der Sie das Kabel öffnen können: &lt;code&gt;%1&lt;/code&gt;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The udev rule that lets you open the cable is not installed: copy &lt;code&gt;60-irx900.rules&lt;/code&gt; to &lt;code&gt;/etc/udev/rules.d/&lt;/code&gt; (see the manual).</source>
        <translation>Die udev-Regel, mit der Sie das Kabel öffnen können, ist nicht installiert: Kopieren Sie &lt;code&gt;60-irx900.rules&lt;/code&gt; nach &lt;code&gt;/etc/udev/rules.d/&lt;/code&gt; (siehe Handbuch).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Links the IRX900 insulation-resistance tester to the PC over its USB cable.</source>
        <translation>Verbindet das Isolationswiderstands-Messgerät IRX900 über sein USB-Kabel mit dem PC.</translation>
    </message>
</context>
<context>
    <name>irx::app::AssetListModel</name>
    <message>
        <location filename="../src/app/history/asset_list_model.cpp" line="+56"/>
        <source>Asset ID</source>
        <translation>Betriebsmittel-ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tests</source>
        <translation>Prüfungen</translation>
    </message>
</context>
<context>
    <name>irx::app::ChartDialogs</name>
    <message>
        <location filename="../src/app/chart_dialogs.cpp" line="+13"/>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save chart as</source>
        <translation>Diagramm speichern unter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>;;SVG image (*.svg)</source>
        <translation>;;SVG-Bild (*.svg)</translation>
    </message>
</context>
<context>
    <name>irx::app::FileTestDialog</name>
    <message>
        <location filename="../src/app/history/file_test_dialog.cpp" line="+41"/>
        <source>“%1” is no number: type %2</source>
        <translation>„%1“ ist keine Zahl: %2 eingeben</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type %1 from %2 to %3</source>
        <translation>%1 von %2 bis %3 eingeben</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>not given</source>
        <translation>nicht angegeben</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Machine: %1; rated voltage: %2; insulation class: %3 (as the Tests window gives them)</source>
        <translation>Maschine: %1; Bemessungsspannung: %2; Isolierstoffklasse: %3 (laut Fenster „Prüfungen“)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>File test</source>
        <translation>Prüfung ablegen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>required, e.g. M-101</source>
        <translation>erforderlich, z. B. M-101</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Asset ID:</source>
        <translation>&amp;Betriebsmittel-ID:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Description:</source>
        <translation>B&amp;eschreibung:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Location:</source>
        <translation>&amp;Standort:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Winding °C:</source>
        <translation>&amp;Wicklung °C:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;mbient °C:</source>
        <translation>&amp;Umgebung °C:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Humidity %:</source>
        <translation>&amp;Feuchte %:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Operator:</source>
        <translation>&amp;Prüfer:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument &amp;serial:</source>
        <translation>&amp;Geräte-Seriennr.:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Note:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>File</source>
        <translation>Ablegen</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>the winding temperature in °C</source>
        <translation>die Wicklungstemperatur in °C</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the ambient temperature in °C</source>
        <translation>die Umgebungstemperatur in °C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the relative humidity in %</source>
        <translation>die relative Feuchte in %</translation>
    </message>
</context>
<context>
    <name>irx::app::FiledCurveView</name>
    <message>
        <location filename="../src/app/history/filed_curve_view.cpp" line="+57"/>
        <source>No resistance readings to show</source>
        <translation>Keine Widerstandsmesswerte vorhanden</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Readings in their order: the records have no times</source>
        <translation>Messwerte der Reihe nach: die Datensätze haben keine Zeiten</translation>
    </message>
</context>
<context>
    <name>irx::app::HelpLauncher</name>
    <message>
        <location filename="../src/app/help_launcher.cpp" line="+27"/>
        <source>Cannot open the help file &quot;%1&quot;.</source>
        <translation>Die Hilfedatei „%1“ lässt sich nicht öffnen.</translation>
    </message>
</context>
<context>
    <name>irx::app::HistoryTestModel</name>
    <message>
        <location filename="../src/app/history/history_test_model.cpp" line="+67"/>
        <source>by </source>
        <translation>nach </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The table had no dates</source>
        <translation>Die Tabelle hatte keine Datumsangaben</translation>
    </message>
</context>
<context>
    <name>irx::app::HistoryWindow</name>
    <message>
        <location filename="../src/app/history/history_window.cpp" line="+64"/>
        <source>History store</source>
        <translation>Verlaufsspeicher</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The store: sqlite:PATH, or a postgresql:// URI without a password.
Leave it empty for the default store.</source>
        <translation>Der Speicher: sqlite:PFAD oder eine postgresql://-URI ohne Passwort.
Leer lassen für den Standardspeicher.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Export history</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV (*.csv);;Excel workbook (*.xlsx)</source>
        <translation>CSV (*.csv);;Excel-Arbeitsmappe (*.xlsx)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save history record</source>
        <translation>Verlaufsbericht speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Store…</source>
        <translation>Speicher…</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Search asset ID or description</source>
        <translation>Betriebsmittel-ID oder Beschreibung suchen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The asset&apos;s tests as CSV or XLSX</source>
        <translation>Die Prüfungen des Betriebsmittels als CSV oder XLSX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save PDF…</source>
        <translation>PDF speichern…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The asset&apos;s history on one page</source>
        <translation>Der Verlauf des Betriebsmittels auf einer Seite</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Store:</source>
        <translation>Speicher:</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>The history is exported as .csv or .xlsx; %1 is neither.</source>
        <translation>Der Verlauf wird als .csv oder .xlsx exportiert; %1 ist keines von beiden.</translation>
    </message>
</context>
<context>
    <name>irx::app::ManualWindow</name>
    <message>
        <location filename="../src/app/manual_window.cpp" line="+11"/>
        <source>IRX900 Link manual</source>
        <translation>IRX900 Link – Handbuch</translation>
    </message>
</context>
<context>
    <name>irx::app::QtDialogs</name>
    <message>
        <location filename="../src/app/dialogs.cpp" line="+18"/>
        <location line="+9"/>
        <source>Excel File(*.xls)</source>
        <translation>Excel-Datei (*.xls)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>XML(*.xml)</source>
        <translation>XML-Datei (*.xml)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Txt File(*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation>CSV für Tabellenkalkulationen (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel-Arbeitsmappe (*.xlsx)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>XML (*.xml)</source>
        <translation>XML-Datei (*.xml)</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+9"/>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+15"/>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>irx::app::RecordMenu</name>
    <message>
        <location filename="../src/app/record_menu.cpp" line="+19"/>
        <source>&amp;Record</source>
        <translation>&amp;Aufzeichnung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> RecordSet</source>
        <translation> Datensatzgrenze</translation>
    </message>
</context>
<context>
    <name>irx::app::RecordingToolbar</name>
    <message>
        <location filename="../src/app/recording_toolbar.cpp" line="+68"/>
        <source>Repeat</source>
        <translation>Wdh.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sampling Interval              &apos;S</source>
        <translation>Messintervall                    &apos;S</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Delete Data</source>
        <translation>Daten löschen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/app/table_file_work.cpp" line="+53"/>
        <source>Save Data</source>
        <translation>Daten speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/app/table_file_work.cpp" line="+1"/>
        <source>Open Data</source>
        <translation>Daten öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print Data</source>
        <translation>Daten drucken</translation>
    </message>
</context>
<context>
    <name>irx::app::TFrmTest</name>
    <message>
        <location filename="../src/app/main_window.cpp" line="+57"/>
        <source>%1 recorded readings have not been saved. %2</source>
        <translation>%1 aufgezeichnete Messwerte sind nicht gespeichert. %2</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>IRX900 1.00</source>
        <translation>IRX900 Version 1.00</translation>
    </message>
    <message>
        <location line="+137"/>
        <location filename="../src/app/main_window_canvas.cpp" line="+51"/>
        <source>About IRX900</source>
        <translation>Über IRX900</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Do you want to remove the current data and create a new data?</source>
        <translation>Die aktuellen Daten löschen und neue Daten anlegen?</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save them before exiting?</source>
        <translation>Vor dem Beenden speichern?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source> and discard them?</source>
        <translation> und sie verwerfen?</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_canvas.cpp" line="-11"/>
        <source>&amp;Tests</source>
        <translation>&amp;Prüfungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hi&amp;story</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_journal.cpp" line="+24"/>
        <source>%1 readings were not saved when the program last ended. Restore them?</source>
        <translation>%1 Messwerte wurden beim letzten Programmende nicht gespeichert. Wiederherstellen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 readings recorded until %2 were not saved when the program last ended. Restore them?</source>
        <translation>%1 bis %2 aufgezeichnete Messwerte wurden beim letzten Programmende nicht gespeichert. Wiederherstellen?</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The recovery journal cannot be written (%1). Recording goes on, but readings that are not saved are lost if the program ends unexpectedly.</source>
        <translation>Das Wiederherstellungsprotokoll kann nicht geschrieben werden (%1). Die Aufzeichnung läuft weiter, aber nicht gespeicherte Messwerte gehen verloren, wenn das Programm unerwartet endet.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_keyboard.cpp" line="+61"/>
        <source>Connect or disconnect the meter (%1)</source>
        <translation>Messgerät verbinden oder trennen (%1)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.h" line="+66"/>
        <source>Devices plugged in or out cannot be watched on this system (udev is not available). A meter cable plugged in later is found only when Connect is clicked or the program restarts.</source>
        <translation>Auf diesem System lässt sich das Ein- und Ausstecken von Geräten nicht überwachen (udev ist nicht verfügbar). Ein später eingestecktes Messgerätekabel wird erst gefunden, wenn auf „Verbinden“ geklickt oder das Programm neu gestartet wird.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_files.cpp" line="+13"/>
        <source>A table file is being saved or opened. Wait until that has finished, or cancel it.</source>
        <translation>Eine Tabellendatei wird gerade gespeichert oder geöffnet. Warten Sie, bis das abgeschlossen ist, oder brechen Sie es ab.</translation>
    </message>
</context>
<context>
    <name>irx::app::TableFileWork</name>
    <message>
        <location filename="../src/app/table_file_work.cpp" line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Opening %1...</source>
        <translation>%1 wird geöffnet...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Finishing %1...</source>
        <translation>%1 wird abgeschlossen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saving %1 of %2 records to %3...</source>
        <translation>%1 von %2 Datensätzen werden in %3 gespeichert...</translation>
    </message>
</context>
<context>
    <name>irx::app::TestConditionsForm</name>
    <message>
        <location filename="../src/app/test_conditions_form.cpp" line="+32"/>
        <source>“%1” is no number: type %2, e.g. %3</source>
        <translation>„%1“ ist keine Zahl: %2 eingeben, z. B. %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type %1 from %2 to %3</source>
        <translation>%1 von %2 bis %3 eingeben</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+13"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>No verdict</source>
        <translation>Keine Bewertung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Form-wound (after 1970)</source>
        <translation>Formspulenwicklung (nach 1970)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Random-wound, or below 1 kV</source>
        <translation>Träufelwicklung oder unter 1 kV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Before 1970, or field winding</source>
        <translation>Vor 1970 oder Erregerwicklung</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Not given</source>
        <translation>Nicht angegeben</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Winding °C:</source>
        <translation>&amp;Wicklung °C:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Machine:</source>
        <translation>&amp;Maschine:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rated &amp;kV:</source>
        <translation>Bemessungs-&amp;kV:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insulation &amp;class:</source>
        <translation>Isolierstoff&amp;klasse:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;DAR:</source>
        <translation>&amp;DAR:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the winding temperature in °C</source>
        <translation>die Wicklungstemperatur in °C</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the rated voltage in kV</source>
        <translation>die Bemessungsspannung in kV</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only windings built before 1970 and field windings have a minimum that counts the rated voltage</source>
        <translation>Nur vor 1970 gebaute Wicklungen und Erregerwicklungen haben ein Minimum, das die Bemessungsspannung berücksichtigt</translation>
    </message>
</context>
<context>
    <name>irx::app::TestCurveView</name>
    <message>
        <location filename="../src/app/test_curve_view.cpp" line="+89"/>
        <source>Time into the test</source>
        <translation>Zeit seit Prüfbeginn</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>No test</source>
        <translation>Keine Prüfung</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>%1 s: %2</source>
        <translation>%1 s: %2</translation>
    </message>
</context>
<context>
    <name>irx::app::TestListModel</name>
    <message>
        <location filename="../src/app/test_list_model.cpp" line="+193"/>
        <source>%1 test</source>
        <translation>%1-Prüfung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The test is still being recorded</source>
        <translation>Die Prüfung wird noch aufgezeichnet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First %1, last %2, lowest %3, highest %4</source>
        <translation>Erster %1, letzter %2, niedrigster %3, höchster %4</translation>
    </message>
    <message>
        <location line="+42"/>
        <source> running</source>
        <translation> läuft</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Choose the machine for a verdict</source>
        <translation>Für eine Bewertung die Maschine wählen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimum R(1 min) at 40 °C: %1</source>
        <translation>Minimum R(1 min) bei 40 °C: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimum PI: %1</source>
        <translation>Minimum PI: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The PI the meter showed at the end of its PI test</source>
        <translation>Der PI, den das Messgerät am Ende seiner PI-Prüfung anzeigte</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Readings</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Meter PI</source>
        <translation>Geräte-PI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>R(1 min)
at 40 °C</source>
        <translation>R(1 min)
bei 40 °C</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
</context>
<context>
    <name>irx::app::TestsWindow</name>
    <message>
        <location filename="../src/app/tests_window.cpp" line="+31"/>
        <source>Tests</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>File test…</source>
        <translation>Prüfung ablegen…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Files the selected test into the history of an asset</source>
        <translation>Legt die gewählte Prüfung im Verlauf eines Betriebsmittels ab</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Test %1</source>
        <translation>Prüfung %1</translation>
    </message>
    <message>
        <location filename="../src/app/history/test_filing.cpp" line="+24"/>
        <source>Filed test %1 under asset %2 in %3</source>
        <translation>Prüfung %1 unter Betriebsmittel %2 in %3 abgelegt</translation>
    </message>
</context>
<context>
    <name>irx::app::TrendView</name>
    <message>
        <location filename="../src/app/history/trend_view.cpp" line="+23"/>
        <source>R(1 min) at 40 °C</source>
        <translation>R(1 min) bei 40 °C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>above the range</source>
        <translation>über dem Messbereich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No filed test with R(1 min) at 40 °C or PI</source>
        <translation>Keine abgelegte Prüfung mit R(1 min) bei 40 °C oder PI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>min</source>
        <translation>min.</translation>
    </message>
</context>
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
    <name>irx::chart::ChartPanel</name>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="+267"/>
        <source>No %1</source>
        <translation>Nr. %1</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel_save.cpp" line="+35"/>
        <location line="+28"/>
        <source>graphic has saved on %1</source>
        <translation>Grafik gespeichert unter %1</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>The chart is saved as a .png or .svg file, not as &quot;%1&quot;</source>
        <translation>Das Diagramm wird als .png- oder .svg-Datei gespeichert, nicht als „%1“</translation>
    </message>
</context>
<context>
    <name>irx::chart::ChartSizeDialog</name>
    <message>
        <location filename="../src/chart/chart_size_dialog.cpp" line="+27"/>
        <source>Picture size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
</context>
<context>
    <name>irx::chart::ChartTools</name>
    <message>
        <location filename="../src/chart/chart_tools.cpp" line="+79"/>
        <source>Fill</source>
        <translation>Fl.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Graphic Fill</source>
        <translation>Grafik füllen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save  Active Graphic</source>
        <translation>Aktive Grafik speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete Graphic</source>
        <translation>Grafik löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Previous</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page No.</source>
        <translation>Seitennr.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Next</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>last</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Graphic Enlarge</source>
        <translation>Grafik vergrößern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Graphic Restore</source>
        <translation>Grafik wiederherstellen</translation>
    </message>
</context>
<context>
    <name>irx::chart::TrendChartView</name>
    <message>
        <location filename="../src/chart/trend_chart_view.cpp" line="+95"/>
        <source>Reset zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save chart as…</source>
        <translation>Diagramm speichern unter…</translation>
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
        <location filename="../src/app/main_window.cpp" line="-241"/>
        <location filename="../src/app/main_window_canvas.cpp" line="-2"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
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
    <name>irx::recording</name>
    <message>
        <location filename="../src/app/record_menu.cpp" line="-5"/>
        <source>Limitless</source>
        <translation>Unbegrenzt</translation>
    </message>
</context>
<context>
    <name>irx::recording::MeasurementModel</name>
    <message>
        <location filename="../src/recording/measurement_model.cpp" line="+19"/>
        <source>Measurement No.</source>
        <translation>Messung Nr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
</context>
<context>
    <name>irx::report</name>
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
    <message>
        <location filename="../src/report/report_output.cpp" line="+205"/>
        <source>the report is saved as .pdf, .html, .txt or .csv, not as %1</source>
        <translation>der Bericht wird als .pdf, .html, .txt oder .csv gespeichert, nicht als %1</translation>
    </message>
</context>
<context>
    <name>irx::report::DataReportPreview</name>
    <message>
        <location filename="../src/report/data_report_preview.cpp" line="+39"/>
        <source>Whole page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTML document (*.html *.htm)</source>
        <translation>HTML-Dokument (*.html *.htm)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plain text (*.txt)</source>
        <translation>Nur Text (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comma-separated text (*.csv)</source>
        <translation>Kommagetrennter Text (*.csv)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prior</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+88"/>
        <source> of %1 </source>
        <translation> von %1 </translation>
    </message>
    <message>
        <location line="-83"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+47"/>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Refresh (%1 new)</source>
        <translation>Aktualisieren (%1 neu)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Saving the report...</source>
        <translation>Bericht wird gespeichert...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Printing the report...</source>
        <translation>Bericht wird gedruckt...</translation>
    </message>
</context>
<context>
    <name>irx::report::HistoryTable</name>
    <message>
        <location filename="../src/report/history_table_texts.cpp" line="+17"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Winding °C</source>
        <translation>Wicklung °C</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>R(1 min) at 40 °C</source>
        <translation>R(1 min) bei 40 °C</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>R(1 min)</source>
        <translation>R(1 min)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>DAR</source>
        <translation>DAR</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
</context>
<context>
    <name>irx::results</name>
    <message>
        <location filename="../src/app/test_list_model.cpp" line="-318"/>
        <source>Continuous</source>
        <translation>Dauerbetrieb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Timed</source>
        <translation>Zeitgesteuert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>COMP</source>
        <translation>COMP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pass</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fail</source>
        <translation>nicht bestanden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not judged</source>
        <translation>nicht bewertet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C below the minimum %2</source>
        <translation>R(1 min) bei %1 °C unter dem Minimum %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C below the minimum unknown</source>
        <translation>R(1 min) bei %1 °C unter dem Minimum (unbekannt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum %1</source>
        <translation>PI unter dem Minimum %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum unknown</source>
        <translation>PI unter dem Minimum (unbekannt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no winding temperature</source>
        <translation>keine Wicklungstemperatur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no rated kV</source>
        <translation>keine Bemessungs-kV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no minimum resistance for this machine</source>
        <translation>kein Mindestwiderstand für diese Maschine</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no minimum PI for this insulation class</source>
        <translation>kein Mindest-PI für diese Isolierstoffklasse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no R(1 min)</source>
        <translation>kein R(1 min)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no PI: the test is shorter than %1 min</source>
        <translation>kein PI: die Prüfung ist kürzer als %1 min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no R(10 min)</source>
        <translation>kein R(10 min)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no PI: R(1 min) and R(10 min) above the range</source>
        <translation>kein PI: R(1 min) und R(10 min) über dem Messbereich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C above the range, but the range ends below the minimum %2</source>
        <translation>R(1 min) bei %1 °C über dem Messbereich, der aber unter dem Minimum %2 endet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the PI&apos;s bound does not decide against the minimum %1</source>
        <translation>die Grenze des PI entscheidet nicht gegenüber dem Minimum %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum %1, but R(1 min) at %2 °C may be high enough for the PI not to count</source>
        <translation>PI unter dem Minimum %1, aber R(1 min) bei %2 °C ist womöglich hoch genug, dass der PI nicht zählt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>over the range</source>
        <translation>über dem Messbereich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>form-wound machine</source>
        <translation>Maschine mit Formspulenwicklung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>random-wound machine</source>
        <translation>Maschine mit Träufelwicklung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>older machine or field winding</source>
        <translation>ältere Maschine oder Erregerwicklung</translation>
    </message>
</context>
<context>
    <name>irx::session</name>
    <message>
        <location filename="../src/app/status_line.cpp" line="+14"/>
        <source>No cable</source>
        <translation>Kein Kabel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected, waiting for frames</source>
        <translation>Verbunden, warte auf Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live</source>
        <translation>Live-Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live, %1 frames/s</source>
        <translation>Live, %1 Frames/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No frames since %1</source>
        <translation>Keine Daten seit %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2, limit reached</source>
        <translation>%1 von %2, Grenze erreicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 record, next No. %2, limit %3</source>
        <translation>%1 Datensatz, nächste Nr. %2, Grenze %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, next No. %2, limit %3</source>
        <translation>%1 Datensätze, nächste Nr. %2, Grenze %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 record, next No. %2, limit %3 reached</source>
        <translation>%1 Datensatz, nächste Nr. %2, Grenze %3 erreicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, next No. %2, limit %3 reached</source>
        <translation>%1 Datensätze, nächste Nr. %2, Grenze %3 erreicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next sample in %1 s</source>
        <translation>Nächste Messung in %1 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sampling held: interval below %1</source>
        <translation>Messung angehalten: Intervall unter %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next sample due</source>
        <translation>Nächste Messung fällig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 unsaved</source>
        <translation>%1 ungespeichert</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Test %1</source>
        <translation>Prüfung %1</translation>
    </message>
</context>
</TS>
