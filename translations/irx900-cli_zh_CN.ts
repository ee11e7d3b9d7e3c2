<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>irx::chart</name>
    <message>
        <location filename="../src/chart/chart_image.cpp" line="+26"/>
        <source>It is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The chart image could not be encoded</source>
        <translation>无法编码图表图像</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”。%2</translation>
    </message>
</context>
<context>
    <name>irx::cli</name>
    <message>
        <location filename="../src/cli/capture_command.cpp" line="+29"/>
        <source>Writes the meter cable&apos;s raw input reports as a capture file, for --replay.</source>
        <translation>将测试仪连接线的原始输入报告写入捕获文件，供 --replay 使用。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The capture file (standard output when absent or -)</source>
        <translation>捕获文件（省略或为 - 时写入标准输出）</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>cannot create %1: %2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>could not write the capture</source>
        <translation>无法写入捕获文件</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 reports captured (interrupted)</source>
        <translation>已捕获 %1 个报告（已中断）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 reports captured</source>
        <translation>已捕获 %1 个报告</translation>
    </message>
    <message>
        <location filename="../src/cli/chart_command.cpp" line="+53"/>
        <source>--size wants WIDTHxHEIGHT in pixels, each from 1 to %1, not &apos;%2&apos;</source>
        <translation>--size 需要以像素为单位的 宽x高，各为 1 至 %1，而不是 &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Draws one page of a saved table&apos;s trend chart as the window&apos;s chart shows it: resistances in ohms on a logarithmic axis, voltages in volts on their own, overloads as markers at the top; a line breaks at an overload and wherever the test changes.</source>
        <translation>按窗口中图表的样式绘制已保存表格的趋势图的一页：电阻以欧姆为单位绘于对数轴上，电压以伏特为单位绘于单独的轴上，超量程以顶部的标记表示；曲线在超量程处以及测试变化处断开。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The page to draw (1 by default)</source>
        <translation>要绘制的页（默认为 1）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Readings a page, 0 for all on one (100 by default, as in the window)</source>
        <translation>每页的读数，0 表示全部在一页（默认为 100，与窗口相同）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The picture&apos;s size in pixels (800x450 by default)</source>
        <translation>图片尺寸，以像素为单位（默认为 800x450）</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/cli/decode_command.cpp" line="+35"/>
        <location filename="../src/cli/report_command.cpp" line="+88"/>
        <source>The decimal separator of the values (the locale&apos;s by default)</source>
        <translation>数值的小数分隔符（默认使用区域设置中的）</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/convert_command.cpp" line="+39"/>
        <location filename="../src/cli/history_add_command.cpp" line="+147"/>
        <location filename="../src/cli/report_command.cpp" line="+7"/>
        <location filename="../src/cli/tests_command.cpp" line="+48"/>
        <source>The table file (.xls, .txt or .xml; - for standard input)</source>
        <translation>表格文件（.xls、.txt 或 .xml；- 表示标准输入）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The picture: .png, .svg or .bmp; - for standard output</source>
        <translation>图片：.png、.svg 或 .bmp；- 表示标准输出</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>there is no page %1: the chart has %2 page</source>
        <translation>没有第 %1 页：图表共 %2 页</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>there is no page %1: the chart has %2 pages</source>
        <translation>没有第 %1 页：图表共 %2 页</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>wrote page %1 of %2 (%3 readings plotted from %4 records) to %5</source>
        <translation>已将第 %1 页（共 %2 页；从 %4 条记录中绘制了 %3 个读数）写入 %5</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="+38"/>
        <source>Usage</source>
        <translation>用法</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OPTIONS</source>
        <translation>选项</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Positionals</source>
        <translation>位置参数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>REQUIRED</source>
        <translation>必填</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print this help and exit</source>
        <translation>显示此帮助并退出</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 to %2</source>
        <translation>%1 至 %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>wants a whole number from %1, not &apos;%2&apos;</source>
        <translation>需要 %1 的整数，而不是 &apos;%2&apos;</translation>
    </message>
    <message>
        <location filename="../src/cli/convert_command.cpp" line="-17"/>
        <source>Loads a table file and saves it in the format --format names, else the one OUT&apos;s extension selects.</source>
        <translation>加载表格文件，并以 --format 指定的格式保存；未指定时按 OUT 的扩展名选择格式。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The decimal separator of the value texts, for the SI value of .csv and .xlsx (the locale&apos;s by default)</source>
        <translation>数值文本的小数分隔符，用于 .csv 和 .xlsx 的 SI 数值（默认使用区域设置中的）</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file to write: .xls or .txt tab-separated text, .xml XML, .csv CSV for spreadsheets, .xlsx a workbook; - for standard output</source>
        <translation>要写入的文件：.xls 或 .txt 为制表符分隔的文本，.xml 为 XML，.csv 为电子表格用 CSV，.xlsx 为工作簿；- 表示标准输出</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/cli/record_command.cpp" line="+445"/>
        <source>the table</source>
        <translation>表格</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>converted %1 records from %2 to %3</source>
        <translation>已将 %1 条记录从 %2 转换到 %3</translation>
    </message>
    <message>
        <location filename="../src/cli/decode_command.cpp" line="-14"/>
        <source>Runs a capture through reassembly, interpretation and the recording policy with the window&apos;s start-up settings, and prints one line per record.</source>
        <translation>以窗口的启动设置对捕获文件进行重组、解析并应用记录规则，每条记录输出一行。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Print one line per frame before the records</source>
        <translation>在记录之前每帧输出一行</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record a run of equal values once</source>
        <translation>连续相同的数值只记录一次</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record limit (10000 by default)</source>
        <translation>记录上限（默认为 10000）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The capture; standard input when absent or -</source>
        <translation>捕获文件；省略或为 - 时读取标准输入</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/devices_command.cpp" line="+31"/>
        <source>Lists the HID devices the program sees, one a line, and says whether the meter cable can be used, and why not.</source>
        <translation>列出程序所见的 HID 设备（每行一个），并说明测试仪连接线能否使用，不能时说明原因。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each device is opened for reading and writing once, and closed again at once.
Exit status: 0 when the meter cable is plugged in and opens for reading and writing,
1 otherwise.</source>
        <translation>每个设备以读写方式打开一次，并立即关闭。
退出状态：测试仪连接线已插入且能以读写方式打开时为 0，
否则为 1。</translation>
    </message>
    <message>
        <location filename="../src/cli/drawing_program.cpp" line="+57"/>
        <source>cannot run %1: %2</source>
        <translation>无法运行 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/history_add_command.cpp" line="-90"/>
        <source>--test: wants a test&apos;s number from 1, as &apos;irx900-cli tests&apos; gives it, not %1</source>
        <translation>--test：需要从 1 开始的测试序号（即 &apos;irx900-cli tests&apos; 给出的序号），而不是 %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 reading</source>
        <translation>%1 个读数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 readings</source>
        <translation>%1 个读数</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Files the insulation tests of a table file under an asset in the history: their figures and readings, the conditions given here, and with a machine the verdict by the minimums of IEEE Std 43-2013. A table without dates takes the day the file was last written (standard input: today).</source>
        <translation>将表格文件中的绝缘测试归档到历史中的某个设备下：包括其数值和读数、此处给出的条件，以及（指定电机时）按 IEEE Std 43-2013 最小值得出的判定。没有日期的表格采用文件最后写入的日期（标准输入则为今天）。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The asset the tests were made on, its ID as the history is to keep it (required)</source>
        <translation>进行测试的设备，即历史中要保存的设备编号（必填）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>File test N alone, numbered as &apos;irx900-cli tests&apos; numbers them (all by default)</source>
        <translation>只归档测试 N，序号与 &apos;irx900-cli tests&apos; 的编号相同（默认为全部）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>What the asset is, e.g. &apos;pump motor 4&apos; (kept with the asset)</source>
        <translation>设备是什么，例如 &apos;4 号泵电机&apos;（随设备保存）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Where the asset is (kept with the asset)</source>
        <translation>设备所在位置（随设备保存）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The ambient temperature in °C (-40 to 60)</source>
        <translation>环境温度，单位 °C（-40 至 60）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The relative humidity in % (0 to 100)</source>
        <translation>相对湿度，单位 %（0 至 100）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Who made the tests</source>
        <translation>进行测试的人员</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The serial number of the meter</source>
        <translation>测试仪的序列号</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A note on the tests</source>
        <translation>关于测试的备注</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/cli/tests_command.cpp" line="-4"/>
        <source>The decimal separator of the value texts (the locale&apos;s by default)</source>
        <translation>数值文本的小数分隔符（默认使用区域设置中的）</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--asset: the asset the tests were made on is required</source>
        <translation>--asset：必须给出进行测试的设备</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>--ambient: wants degrees Celsius from -40 to 60, such as 21.5, not %1</source>
        <translation>--ambient：需要 -40 至 60 的摄氏度数，例如 21.5，而不是 %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--humidity: wants a relative humidity in % from 0 to 100, such as 65, not %1</source>
        <translation>--humidity：需要 0 至 100 的相对湿度（%），例如 65，而不是 %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/cli/table_input.cpp" line="+99"/>
        <source>standard input</source>
        <translation>标准输入</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no insulation tests among the %1 record of %2: nothing filed</source>
        <translation>%2 的 %1 条记录中没有绝缘测试：未归档任何内容</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no insulation tests among the %1 records of %2: nothing filed</source>
        <translation>%2 的 %1 条记录中没有绝缘测试：未归档任何内容</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 has %2 insulation test, no test %3: nothing filed</source>
        <translation>%1 有 %2 个绝缘测试，没有测试 %3：未归档任何内容</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has %2 insulation tests, no test %3: nothing filed</source>
        <translation>%1 有 %2 个绝缘测试，没有测试 %3：未归档任何内容</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>filed test %1 (%2) under asset %3 in %4</source>
        <translation>已将测试 %1（%2）归档到 %4 中的设备 %3 下</translation>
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
        <translation>用法：irx900-cli history 子命令 [选项] [参数]
将每个设备（电机、电缆、绕组）的绝缘测试保存在历史存储中，以便逐年比较。

子命令：
  add IN --asset ID     将表格文件中的测试归档到某个设备下
  list [--asset ID]     列出已归档的测试（text、csv 或 json）
  export ASSET OUT      将设备的历史写为 .csv、.xlsx 或 .pdf

存储为 SQLite 文件 $XDG_DATA_HOME/irx900/history.sqlite（或
~/.local/share/irx900/history.sqlite），除非 --store 或 IRX900_STORE 指定了其他存储：
sqlite:路径，或 postgresql:// URI（其密码最好保存在 ~/.pgpass 中）。

&apos;irx900-cli history 子命令 --help&apos; 说明子命令的选项。
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The history store: sqlite:PATH or a postgresql:// URI (IRX900_STORE, else the default file)</source>
        <translation>历史存储：sqlite:路径 或 postgresql:// URI（默认取 IRX900_STORE，否则为默认文件）</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the asset&apos;s ID is blank</source>
        <translation>设备编号为空</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the asset&apos;s ID is not UTF-8 text</source>
        <translation>设备编号不是 UTF-8 文本</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>is not UTF-8 text</source>
        <translation>不是 UTF-8 文本</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>wants a subcommand: add, list or export</source>
        <translation>需要子命令：add、list 或 export</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>wants a subcommand add, list or export, not %1</source>
        <translation>需要子命令 add、list 或 export，而不是 %1</translation>
    </message>
    <message>
        <location filename="../src/cli/history_export_command.cpp" line="+52"/>
        <source>Writes an asset&apos;s filed tests, by date, as a spreadsheet (.csv, .xlsx: a row a test with its conditions, figures and verdict) or as a one-page record (.pdf).</source>
        <translation>按日期将设备已归档的测试写为电子表格（.csv、.xlsx：每个测试一行，包括其条件、数值和判定）或单页记录（.pdf）。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The asset&apos;s ID, exactly as filed</source>
        <translation>设备编号，须与归档时完全相同</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file to write: .csv, .xlsx or .pdf</source>
        <translation>要写入的文件：.csv、.xlsx 或 .pdf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the history is exported as .csv, .xlsx or .pdf</source>
        <translation>历史只能导出为 .csv、.xlsx 或 .pdf</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>this irx900-cli was built without the report&apos;s libraries (Qt): it exports the history as .csv or .xlsx, not .pdf</source>
        <translation>此 irx900-cli 构建时未包含报告所需的库（Qt）：只能将历史导出为 .csv 或 .xlsx，不能导出为 .pdf</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>no tests filed under asset %1 in %2: nothing to export</source>
        <translation>%2 中的设备 %1 下没有已归档的测试：没有可导出的内容</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>wrote %1 test of asset %2 to %3</source>
        <translation>已将设备 %2 的 %1 个测试写入 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>wrote %1 tests of asset %2 to %3</source>
        <translation>已将设备 %2 的 %1 个测试写入 %3</translation>
    </message>
    <message>
        <location filename="../src/cli/history_list_command.cpp" line="+20"/>
        <source>Lists the tests filed in the history: those of every asset, by asset ID and then by date, or those of one asset.</source>
        <translation>列出历史中已归档的测试：所有设备的测试（按设备编号再按日期排序），或某一个设备的测试。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The asset whose tests to list, its ID exactly</source>
        <translation>要列出其测试的设备，须给出准确的编号</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>text (a table, the default), csv (the columns of &apos;history export&apos;, with a header) or json (an object a line)</source>
        <translation>text（表格，默认）、csv（&apos;history export&apos; 的各列，带表头）或 json（每行一个对象）</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/cli/tests_command.cpp" line="+18"/>
        <source>text, csv or json</source>
        <translation>text、csv 或 json</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp" line="+30"/>
        <source>Usage: irx900-cli COMMAND [OPTIONS] [ARGUMENTS]
Records, converts, reports and charts IRX900 readings without the window.

Commands:
</source>
        <translation>用法：irx900-cli 命令 [选项] [参数]
无需窗口即可记录、转换 IRX900 读数，并生成报告和图表。

命令：
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>  record     Log readings from the meter into a table file as they come
  capture    Write the cable&apos;s raw input reports as a capture file
</source>
        <translation>  record     将测试仪的读数随到随记到表格文件中
  capture    将连接线的原始输入报告写入捕获文件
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
        <translation>  devices    列出 HID 设备，并说明测试仪连接线能否使用
  convert    以其他格式保存表格文件（文本、XML、CSV、XLSX）
  tests      查找表格文件中的绝缘测试：R(1 min)、DAR、PI 及判定
  history    将表格文件中的测试归档到某个设备下；列出并导出历史
  report     将表格文件生成为数据报告（PDF、HTML、文本、CSV）
  chart      绘制表格文件的趋势图（PNG、SVG、BMP）
  decode     用解码器处理捕获文件并输出其记录
  simulate   将模拟测试仪的会话写为捕获文件

选项：
  -h, --help     显示此帮助并退出
  --version      显示版本并退出

&apos;irx900-cli 命令 --help&apos; 说明命令的选项。数据写入标准输出，
消息写入标准错误；命令后加 -q（--quiet）可关闭消息。
退出状态：0 成功，1 运行时失败（文件、设备），2 用法错误。
</translation>
    </message>
    <message>
        <location line="+26"/>
        <location filename="../src/cli/output_destination.cpp" line="+79"/>
        <source>standard output</source>
        <translation>标准输出</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>drawing reports, charts and PDF records needs the irx900 package (the window&apos;s drawing); install it</source>
        <translation>绘制报告、图表和 PDF 记录需要 irx900 软件包（窗口的绘图功能）；请安装它</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项 &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; is no command</source>
        <translation>&apos;%1&apos; 不是命令</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Try &apos;irx900-cli --help&apos;.</source>
        <translation>请尝试 &apos;irx900-cli --help&apos;。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>could not write the output</source>
        <translation>无法写入输出</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Try &apos;irx900-cli %1 --help&apos;.</source>
        <translation>请尝试 &apos;irx900-cli %1 --help&apos;。</translation>
    </message>
    <message>
        <location filename="../src/cli/meter_source.cpp" line="+17"/>
        <source>Read the simulated meter instead of the cable</source>
        <translation>读取模拟测试仪而不是连接线</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Play a capture file (standard input for -) at the cable&apos;s pace instead of reading the cable</source>
        <translation>以连接线的节奏回放捕获文件（- 表示标准输入），而不是读取连接线</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop after N seconds</source>
        <translation>N 秒后停止</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/record_command.cpp" line="+7"/>
        <source>--demo and --replay exclude each other</source>
        <translation>--demo 和 --replay 不能同时使用</translation>
    </message>
    <message>
        <location filename="../src/cli/option_values.h" line="+30"/>
        <source>%1: wants %2, not %3</source>
        <translation>%1：需要 %2，而不是 %3</translation>
    </message>
    <message>
        <location filename="../src/cli/output_destination.cpp" line="-46"/>
        <source>cannot make a scratch folder in %1</source>
        <translation>无法在 %1 中创建临时文件夹</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+9"/>
        <source>cannot read %1</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <location filename="../src/cli/output_format.cpp" line="+16"/>
        <source> or </source>
        <translation> 或 </translation>
    </message>
    <message>
        <location line="+58"/>
        <source>--format: wants %1, not %2</source>
        <translation>--format：需要 %1，而不是 %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>- (standard output) needs --format %1</source>
        <translation>-（标准输出）需要 --format %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 is written as %2, or as --format %3 says</source>
        <translation>%1 只能写为 %2，或按 --format %3 指定的格式写入</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>will not write %1 to a terminal: redirect standard output to a file or a pipe</source>
        <translation>不会将 %1 写到终端：请将标准输出重定向到文件或管道</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The format of OUT, whatever its name (by default its extension&apos;s; needed for -)</source>
        <translation>OUT 的格式，不论其名称（默认由扩展名决定；使用 - 时必须给出）</translation>
    </message>
    <message>
        <location filename="../src/cli/record_command.cpp" line="-286"/>
        <source>%1 record, %2</source>
        <translation>%1 条记录，%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, %2</source>
        <translation>%1 条记录，%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, last %1 %2</source>
        <translation>，最新 %1 %2</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>Logs readings without the window, under its recording policy, into a table file written as they come, or as a stream of records on standard output.</source>
        <translation>无需窗口，按其记录规则记录读数：写入随到随写的表格文件，或作为记录流写到标准输出。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The table file: .xls or .txt tab-separated text, .xml an XML datapacket (.csv and .xlsx are written at the end); - for standard output</source>
        <translation>表格文件：.xls 或 .txt 为制表符分隔的文本，.xml 为 XML 数据包（.csv 和 .xlsx 在结束时写入）；- 表示标准输出</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Print each record on standard output as it is recorded: CSV after a header, or one JSON object a line</source>
        <translation>每记录一条即输出到标准输出：带表头的 CSV，或每行一个 JSON 对象</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --replay: play the capture as fast as it can be read, with the records and times the paced replay would give (--seconds counts the capture&apos;s time)</source>
        <translation>与 --replay 一起使用：以能读取的最快速度回放捕获文件，得到与按电缆节奏回放相同的记录和时间（--seconds 按捕获文件的时间计）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record limit: records 1 to N are kept</source>
        <translation>记录上限：保留第 1 至 N 条记录</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record at most one reading every S seconds</source>
        <translation>每 S 秒最多记录一个读数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Skip a reading whose value equals the last recorded one</source>
        <translation>跳过与上一条记录数值相同的读数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The record limit is %1 unless --limit says otherwise, as in the window at start-up.
Each record goes to standard error as it comes (on a terminal, one status line;
with --fast only the count at the end).
Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the run with everything saved; so does
the end of the reader of standard output, with exit status 1.</source>
        <translation>除非 --limit 另有指定，记录上限为 %1，与窗口启动时相同。
每条记录到达时写到标准错误（在终端上为一行状态；使用 --fast 时只在结束时给出条数）。
Ctrl-C、SIGTERM、SIGHUP 和 SIGQUIT 会结束运行并保存全部内容；
标准输出的读取方结束时也会如此，退出状态为 1。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--out FILE or --stream is required</source>
        <translation>必须给出 --out 文件 或 --stream</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--fast plays a capture: it needs --replay FILE</source>
        <translation>--fast 用于回放捕获文件：需要 --replay 文件</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>csv or jsonl</source>
        <translation>csv 或 jsonl</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--stream and --out - would both write to standard output</source>
        <translation>--stream 和 --out - 会同时写到标准输出</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--format: names the format of --out, which is not given</source>
        <translation>--format：指定的是 --out 的格式，但未给出 --out</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>%1 records (interrupted)</source>
        <translation>%1 条记录（已中断）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records (standard output closed)</source>
        <translation>%1 条记录（标准输出已关闭）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records</source>
        <translation>%1 条记录</translation>
    </message>
    <message>
        <location filename="../src/cli/record_output.cpp" line="+51"/>
        <source>%1; the readings are kept in memory and written at the end</source>
        <translation>%1；读数保留在内存中，将在结束时写入</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>the readings are in %1</source>
        <translation>读数保存在 %1 中</translation>
    </message>
    <message>
        <location filename="../src/cli/report_command.cpp" line="-33"/>
        <source>page %1 of %2 (%3%)</source>
        <translation>第 %1 页，共 %2 页（%3%）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>, %1 left</source>
        <translation>，剩余 %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Renders a saved table as the data report: its records, then the insulation tests among them with their figures. Given the winding, each test also shows R(1 min) at 40 °C and a verdict.</source>
        <translation>将已保存的表格生成为数据报告：先是其记录，然后是其中的绝缘测试及其数值。给出绕组信息时，每个测试还显示 40 °C 时 R(1 min) 和判定。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The report: .pdf, .html, .txt or .csv; - for standard output</source>
        <translation>报告：.pdf、.html、.txt 或 .csv；- 表示标准输出</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the report</source>
        <translation>报告</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 page</source>
        <translation>%1 页</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 pages</source>
        <translation>%1 页</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 test</source>
        <translation>%1 个测试</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 tests</source>
        <translation>%1 个测试</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>wrote %1 of %2 records and %3 from %4 to %5</source>
        <translation>已将 %4 的 %1（%2 条记录，%3）写入 %5</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>wrote %1 of %2 records from %3 to %4</source>
        <translation>已将 %3 的 %1（%2 条记录）写入 %4</translation>
    </message>
    <message>
        <location filename="../src/cli/simulate_command.cpp" line="+17"/>
        <source>Writes the simulated meter&apos;s session as a capture to standard output.</source>
        <translation>将模拟测试仪的会话作为捕获数据写到标准输出。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Play N seconds of the session (the whole session by default)</source>
        <translation>回放会话的 N 秒（默认为整个会话）</translation>
    </message>
    <message>
        <location filename="../src/cli/standard_streams.cpp" line="+9"/>
        <source>Print no messages on standard error, only errors</source>
        <translation>不在标准错误上输出消息，只输出错误</translation>
    </message>
    <message>
        <location filename="../src/cli/table_input.cpp" line="-39"/>
        <source>cannot read standard input: %1</source>
        <translation>无法读取标准输入：%1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>cannot spool standard input: %1</source>
        <translation>无法缓存标准输入：%1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>cannot load %1: %2</source>
        <translation>无法加载 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/tests_command.cpp" line="-37"/>
        <source>Finds the insulation tests of a table file and gives their figures: R(15 s), R(30 s), R(1 min), R(10 min), DAR and PI, R(1 min) at 40 °C, and with a machine a verdict by the minimums of IEEE Std 43-2013.</source>
        <translation>查找表格文件中的绝缘测试并给出其数值：R(15 s)、R(30 s)、R(1 min)、R(10 min)、DAR 和 PI、40 °C 时 R(1 min)，指定电机时还给出按 IEEE Std 43-2013 最小值得出的判定。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>DAR as R(1 min) / R(30 s) (30, the default) or / R(15 s)</source>
        <translation>DAR 取 R(1 min) / R(30 s)（30，默认）或 / R(15 s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>text (a table, the default), csv (with a header) or json (an object a line)</source>
        <translation>text（表格，默认）、csv（带表头）或 json（每行一个对象）</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>30 or 15</source>
        <translation>30 或 15</translation>
    </message>
    <message>
        <location filename="../src/cli/winding_options.cpp" line="+11"/>
        <source>The winding temperature in °C (-40 to 150), to take R(1 min) to 40 °C</source>
        <translation>绕组温度，单位 °C（-40 至 150），用于将 R(1 min) 换算到 40 °C</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Judge each test: form (form-wound, built after about 1970: 100 MΩ), random (random-wound, or form-wound below 1 kV: 5 MΩ) or old (built before about 1970, field windings: rated kV + 1 MΩ)</source>
        <translation>判定每个测试：form（成型绕组，约 1970 年后制造：100 MΩ）、random（散嵌绕组，或低于 1 kV 的成型绕组：5 MΩ）或 old（约 1970 年前制造，励磁绕组：额定 kV + 1 MΩ）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The rated voltage in kV (up to 100), for old</source>
        <translation>额定电压，单位 kV（最高 100），用于 old</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The insulation class A, B, F or H: judge the PI too (at least 1.5 for A, 2.0 for the others)</source>
        <translation>绝缘等级 A、B、F 或 H：同时判定 PI（A 级至少 1.5，其余至少 2.0）</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>form, random or old</source>
        <translation>form、random 或 old</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>A, B, F or H</source>
        <translation>A、B、F 或 H</translation>
    </message>
</context>
<context>
    <name>irx::files</name>
    <message>
        <location filename="../src/files/io/byte_sink.cpp" line="+17"/>
        <location filename="../src/files/io/safe_file_writer.cpp" line="+164"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="+62"/>
        <source>cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <location filename="../src/files/io/recovery_journal.cpp" line="+65"/>
        <source>cannot create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>no folder for the recovery journal (HOME is not set)</source>
        <translation>没有用于恢复日志的文件夹（未设置 HOME）</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="-23"/>
        <source>cannot create %1</source>
        <translation>无法创建 %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot lock %1</source>
        <translation>无法锁定 %1</translation>
    </message>
    <message>
        <location filename="../src/files/io/safe_file_writer.cpp" line="-102"/>
        <location line="+3"/>
        <source>cannot follow the link %1</source>
        <translation>无法跟随链接 %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <location line="+11"/>
        <location line="+94"/>
        <source>cannot replace %1</source>
        <translation>无法替换 %1</translation>
    </message>
    <message>
        <location line="-101"/>
        <source>cannot replace %1: it is not a regular file (a device, a FIFO or a socket)</source>
        <translation>无法替换 %1：它不是普通文件（而是设备、FIFO 或套接字）</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>cannot create a temporary file for %1</source>
        <translation>无法为 %1 创建临时文件</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/files/text/table_text_appender.cpp" line="+44"/>
        <source>cannot flush %1</source>
        <translation>无法将 %1 写入磁盘</translation>
    </message>
    <message>
        <location filename="../src/files/table_file.cpp" line="+47"/>
        <source>a folder, not a file</source>
        <translation>是文件夹，不是文件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Save table to specified file: %1 Scuss!</source>
        <translation>表格已保存到指定文件：%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not save table to specified file: %1</source>
        <translation>无法将表格保存到指定文件：%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>无法创建文件“%1”。%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: .csv and .xlsx files are exports for spreadsheets and are not read back. Open the .xls, .xml or .txt file of the table instead.</source>
        <translation>无法打开 %1：.csv 和 .xlsx 文件是供电子表格使用的导出文件，不能读回。请改为打开该表格的 .xls、.xml 或 .txt 文件。</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>not enough memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <location filename="../src/files/table_file.h" line="+32"/>
        <source>Failed to Load File!</source>
        <translation>加载文件失败！</translation>
    </message>
    <message>
        <location filename="../src/files/text/table_text_appender.cpp" line="+11"/>
        <source>cannot empty %1</source>
        <translation>无法清空 %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>cannot close %1</source>
        <translation>无法关闭 %1</translation>
    </message>
    <message>
        <location filename="../src/files/text/table_text_reader.cpp" line="+72"/>
        <source>line %1: longer than %2 bytes</source>
        <translation>第 %1 行：超过 %2 字节</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>an empty line</source>
        <translation>空行</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than six parts</source>
        <translation>超过六个部分</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a valid integer value</source>
        <translation>%1 不是有效的整数值</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is not a time in the format &apos;%2&apos;</source>
        <translation>%1 不是格式为 &apos;%2&apos; 的时间</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>line %1: the table holds %2 records, its limit</source>
        <translation>第 %1 行：表格已有 %2 条记录，达到上限</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
</context>
<context>
    <name>irx::history</name>
    <message>
        <location filename="../src/history/pg_connection.h" line="+97"/>
        <source>a whole number</source>
        <translation>整数</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the history store %1 gave &quot;%2&quot; where %3 belongs</source>
        <translation>历史存储 %1 在应为%3的位置给出了“%2”</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>a text holds a NUL character</source>
        <translation>文本中含有 NUL 字符</translation>
    </message>
    <message>
        <location filename="../src/history/pg_store.cpp" line="+76"/>
        <source>cannot bring the history store %1 up to date</source>
        <translation>无法将历史存储 %1 更新到最新版本</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/history/sqlite_store.cpp" line="+191"/>
        <source>the asset has no ID</source>
        <translation>设备没有编号</translation>
    </message>
    <message>
        <location filename="../src/history/sqlite_store.cpp" line="-155"/>
        <source>cannot create the folder %1 of the history store %2: %3</source>
        <translation>无法创建历史存储 %2 的文件夹 %1：%3</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>it keeps no write-ahead log</source>
        <translation>它没有预写日志</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>it is read-only</source>
        <translation>它是只读的</translation>
    </message>
    <message>
        <location filename="../src/history/store_location.cpp" line="+25"/>
        <source>it was opened to read</source>
        <translation>它是以只读方式打开的</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>the history store %1 names no file</source>
        <translation>历史存储 %1 未指定文件</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the history store %1 is neither sqlite:PATH nor a postgresql:// URI</source>
        <translation>历史存储 %1 既不是 sqlite:路径，也不是 postgresql:// URI</translation>
    </message>
    <message>
        <location filename="../src/history/store_messages.cpp" line="+8"/>
        <source>cannot open the history store %1</source>
        <translation>无法打开历史存储 %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot read the history store %1</source>
        <translation>无法读取历史存储 %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot file the test into the history store %1</source>
        <translation>无法将测试归档到历史存储 %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot bring the history store %1 to schema version %2</source>
        <translation>无法将历史存储 %1 升级到架构版本 %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the history store %1 has schema version %2; this program knows up to %3</source>
        <translation>历史存储 %1 的架构版本为 %2；本程序最高只支持 %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the history store %1 holds an unknown %2 &quot;%3&quot;</source>
        <translation>历史存储 %1 含有未知的%2“%3”</translation>
    </message>
    <message>
        <location filename="../src/history/store_rows.h" line="+218"/>
        <source>bound</source>
        <translation>界限</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>machine</source>
        <translation>电机</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>insulation class</source>
        <translation>绝缘等级</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>unit</source>
        <translation>单位</translation>
    </message>
</context>
<context>
    <name>irx::link</name>
    <message>
        <location filename="../src/link/capture_file.cpp" line="+38"/>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>longer than %1 characters</source>
        <translation>超过 %1 个字符</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 is not a hex byte</source>
        <translation>%1 不是十六进制字节</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the capture could not be read</source>
        <translation>无法读取捕获文件</translation>
    </message>
    <message>
        <location filename="../src/link/capture_input.cpp" line="+35"/>
        <source>Cannot open capture file &quot;%1&quot;</source>
        <translation>无法打开捕获文件“%1”</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>cannot keep standard input for playing: %1</source>
        <translation>无法保留标准输入以供回放：%1</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>standard input</source>
        <translation>标准输入</translation>
    </message>
    <message>
        <location filename="../src/link/link_control.cpp" line="+45"/>
        <source> &quot;irx900-cli devices&quot; shows what the program sees.</source>
        <translation>“irx900-cli devices”可显示程序所见的设备。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The meter cable &quot;%1&quot; at %2 is in use by another program. Close that program, then connect again.</source>
        <translation>位于 %2 的测试仪连接线“%1”正被其他程序使用。请关闭该程序，然后重新连接。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The meter cable &quot;%1&quot; was found at %2 but cannot be opened for reading and writing</source>
        <translation>在 %2 找到了测试仪连接线“%1”，但无法以读写方式打开</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The meter cable &quot;%1&quot; was found at %2 but cannot be opened for reading and writing (%3)</source>
        <translation>在 %2 找到了测试仪连接线“%1”，但无法以读写方式打开（%3）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>. Install the udev rule 60-irx900.rules (see the README), then unplug the cable and plug it in again.</source>
        <translation>。请安装 udev 规则 60-irx900.rules（参见 README），然后拔下连接线再重新插入。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>. Unplug the cable and plug it in again.</source>
        <translation>。请拔下连接线再重新插入。</translation>
    </message>
    <message>
        <location filename="../src/link/link_control.h" line="+45"/>
        <source>USB interface cable is not securely connected, please check and re-try.</source>
        <translation>USB 接口连接线未连接牢固，请检查后重试。</translation>
    </message>
</context>
<context>
    <name>irx::report</name>
    <message>
        <location filename="../src/report/report_output.cpp" line="+205"/>
        <source>the report is saved as .pdf, .html, .txt or .csv, not as %1</source>
        <translation>报告只能保存为 .pdf、.html、.txt 或 .csv，不能保存为 %1</translation>
    </message>
    <message>
        <location filename="../src/report/history_record.cpp" line="+209"/>
        <source>the PDF could not be started</source>
        <translation>无法开始生成 PDF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The history record could not be saved as %1: %2</source>
        <translation>无法将历史记录保存为 %1：%2</translation>
    </message>
</context>
</TS>
