<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>irx::app</name>
    <message>
        <location filename="../src/app/standard_error_box.cpp" line="+29"/>
        <source>An unknown error occurred</source>
        <translation>发生未知错误</translation>
    </message>
</context>
<context>
    <name>irx::app::AboutText</name>
    <message>
        <location filename="../src/app/about_text.cpp" line="+24"/>
        <source>The udev rule that lets you open the cable: &lt;code&gt;%1&lt;/code&gt;</source>
        <translation>允许您打开连接线的 udev 规则：&lt;code&gt;%1&lt;/code&gt;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The udev rule that lets you open the cable is not installed: copy &lt;code&gt;60-irx900.rules&lt;/code&gt; to &lt;code&gt;/etc/udev/rules.d/&lt;/code&gt; (see the manual).</source>
        <translation>允许您打开连接线的 udev 规则尚未安装：请将 &lt;code&gt;60-irx900.rules&lt;/code&gt; 复制到 &lt;code&gt;/etc/udev/rules.d/&lt;/code&gt;（参见手册）。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Links the IRX900 insulation-resistance tester to the PC over its USB cable.</source>
        <translation>通过 USB 连接线将 IRX900 绝缘电阻测试仪连接到电脑。</translation>
    </message>
</context>
<context>
    <name>irx::app::AssetListModel</name>
    <message>
        <location filename="../src/app/history/asset_list_model.cpp" line="+56"/>
        <source>Asset ID</source>
        <translation>设备编号</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tests</source>
        <translation>测试</translation>
    </message>
</context>
<context>
    <name>irx::app::ChartDialogs</name>
    <message>
        <location filename="../src/app/chart_dialogs.cpp" line="+13"/>
        <source>PNG image (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save chart as</source>
        <translation>图表另存为</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>;;SVG image (*.svg)</source>
        <translation>;;SVG 图像 (*.svg)</translation>
    </message>
</context>
<context>
    <name>irx::app::FileTestDialog</name>
    <message>
        <location filename="../src/app/history/file_test_dialog.cpp" line="+41"/>
        <source>“%1” is no number: type %2</source>
        <translation>“%1”不是数字：请输入%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type %1 from %2 to %3</source>
        <translation>请输入%1，范围 %2 至 %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>not given</source>
        <translation>未给出</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Machine: %1; rated voltage: %2; insulation class: %3 (as the Tests window gives them)</source>
        <translation>电机：%1；额定电压：%2；绝缘等级：%3（取自测试窗口）</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>File test</source>
        <translation>归档测试</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>required, e.g. M-101</source>
        <translation>必填，例如 M-101</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Asset ID:</source>
        <translation>设备编号(&amp;A):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Description:</source>
        <translation>描述(&amp;D):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Location:</source>
        <translation>位置(&amp;L):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Winding °C:</source>
        <translation>绕组温度 °C(&amp;W):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;mbient °C:</source>
        <translation>环境温度 °C(&amp;M):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Humidity %:</source>
        <translation>湿度 %(&amp;H):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Operator:</source>
        <translation>操作员(&amp;O):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument &amp;serial:</source>
        <translation>仪器序列号(&amp;S):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Note:</source>
        <translation>备注(&amp;N):</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>File</source>
        <translation>归档</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>the winding temperature in °C</source>
        <translation>绕组温度（°C）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the ambient temperature in °C</source>
        <translation>环境温度（°C）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the relative humidity in %</source>
        <translation>相对湿度（%）</translation>
    </message>
</context>
<context>
    <name>irx::app::FiledCurveView</name>
    <message>
        <location filename="../src/app/history/filed_curve_view.cpp" line="+57"/>
        <source>No resistance readings to show</source>
        <translation>没有可显示的电阻读数</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Readings in their order: the records have no times</source>
        <translation>按顺序显示读数：记录没有时间</translation>
    </message>
</context>
<context>
    <name>irx::app::HelpLauncher</name>
    <message>
        <location filename="../src/app/help_launcher.cpp" line="+27"/>
        <source>Cannot open the help file &quot;%1&quot;.</source>
        <translation>无法打开帮助文件“%1”。</translation>
    </message>
</context>
<context>
    <name>irx::app::HistoryTestModel</name>
    <message>
        <location filename="../src/app/history/history_test_model.cpp" line="+67"/>
        <source>by </source>
        <translation>依据 </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The table had no dates</source>
        <translation>该表没有日期</translation>
    </message>
</context>
<context>
    <name>irx::app::HistoryWindow</name>
    <message>
        <location filename="../src/app/history/history_window.cpp" line="+64"/>
        <source>History store</source>
        <translation>历史存储</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The store: sqlite:PATH, or a postgresql:// URI without a password.
Leave it empty for the default store.</source>
        <translation>存储：sqlite:路径，或不含密码的 postgresql:// URI。
留空则使用默认存储。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Export history</source>
        <translation>导出历史</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV (*.csv);;Excel workbook (*.xlsx)</source>
        <translation>CSV (*.csv);;Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save history record</source>
        <translation>保存历史记录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>History</source>
        <translation>历史</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Store…</source>
        <translation>存储…</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Search asset ID or description</source>
        <translation>搜索设备编号或描述</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The asset&apos;s tests as CSV or XLSX</source>
        <translation>将该设备的测试导出为 CSV 或 XLSX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save PDF…</source>
        <translation>保存 PDF…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The asset&apos;s history on one page</source>
        <translation>该设备的历史（单页）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Store:</source>
        <translation>存储：</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>The history is exported as .csv or .xlsx; %1 is neither.</source>
        <translation>历史只能导出为 .csv 或 .xlsx；%1 两者都不是。</translation>
    </message>
</context>
<context>
    <name>irx::app::ManualWindow</name>
    <message>
        <location filename="../src/app/manual_window.cpp" line="+11"/>
        <source>IRX900 Link manual</source>
        <translation>IRX900 Link 手册</translation>
    </message>
</context>
<context>
    <name>irx::app::QtDialogs</name>
    <message>
        <location filename="../src/app/dialogs.cpp" line="+18"/>
        <location line="+9"/>
        <source>Excel File(*.xls)</source>
        <translation>Excel 文件 (*.xls)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>XML(*.xml)</source>
        <translation>XML 文件 (*.xml)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Txt File(*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation>电子表格用 CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>XML (*.xml)</source>
        <translation>XML 文件 (*.xml)</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+9"/>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+15"/>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>irx::app::RecordMenu</name>
    <message>
        <location filename="../src/app/record_menu.cpp" line="+19"/>
        <source>&amp;Record</source>
        <translation>记录(&amp;R)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> RecordSet</source>
        <translation> 记录上限</translation>
    </message>
</context>
<context>
    <name>irx::app::RecordingToolbar</name>
    <message>
        <location filename="../src/app/recording_toolbar.cpp" line="+68"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sampling Interval              &apos;S</source>
        <translation>采样间隔                          &apos;S</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Delete Data</source>
        <translation>删除数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/app/table_file_work.cpp" line="+53"/>
        <source>Save Data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/app/table_file_work.cpp" line="+1"/>
        <source>Open Data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print Data</source>
        <translation>打印数据</translation>
    </message>
</context>
<context>
    <name>irx::app::TFrmTest</name>
    <message>
        <location filename="../src/app/main_window.cpp" line="+57"/>
        <source>%1 recorded readings have not been saved. %2</source>
        <translation>%1 条已记录的读数尚未保存。%2</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>IRX900 1.00</source>
        <translation>IRX900 1.00 版</translation>
    </message>
    <message>
        <location line="+137"/>
        <location filename="../src/app/main_window_canvas.cpp" line="+51"/>
        <source>About IRX900</source>
        <translation>关于 IRX900</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Do you want to remove the current data and create a new data?</source>
        <translation>是否删除当前数据并新建数据？</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Open %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save them before exiting?</source>
        <translation>退出前是否保存？</translation>
    </message>
    <message>
        <location line="+18"/>
        <source> and discard them?</source>
        <translation>并丢弃这些读数？</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_canvas.cpp" line="-11"/>
        <source>&amp;Tests</source>
        <translation>测试(&amp;T)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hi&amp;story</source>
        <translation>历史(&amp;S)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Manual</source>
        <translation>手册</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_journal.cpp" line="+24"/>
        <source>%1 readings were not saved when the program last ended. Restore them?</source>
        <translation>程序上次结束时有 %1 条读数未保存。是否恢复？</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 readings recorded until %2 were not saved when the program last ended. Restore them?</source>
        <translation>程序上次结束时，截至 %2 记录的 %1 条读数未保存。是否恢复？</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The recovery journal cannot be written (%1). Recording goes on, but readings that are not saved are lost if the program ends unexpectedly.</source>
        <translation>无法写入恢复日志（%1）。记录将继续，但如果程序意外结束，未保存的读数将丢失。</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_keyboard.cpp" line="+61"/>
        <source>Connect or disconnect the meter (%1)</source>
        <translation>连接或断开测试仪（%1）</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.h" line="+66"/>
        <source>Devices plugged in or out cannot be watched on this system (udev is not available). A meter cable plugged in later is found only when Connect is clicked or the program restarts.</source>
        <translation>此系统无法监视设备的插入或拔出（udev 不可用）。之后插入的测试仪连接线只有在点击“连接”或重新启动程序后才能找到。</translation>
    </message>
    <message>
        <location filename="../src/app/main_window_files.cpp" line="+13"/>
        <source>A table file is being saved or opened. Wait until that has finished, or cancel it.</source>
        <translation>正在保存或打开表格文件。请等待其完成，或将其取消。</translation>
    </message>
</context>
<context>
    <name>irx::app::TableFileWork</name>
    <message>
        <location filename="../src/app/table_file_work.cpp" line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Opening %1...</source>
        <translation>正在打开 %1...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Finishing %1...</source>
        <translation>正在完成 %1...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saving %1 of %2 records to %3...</source>
        <translation>正在将 %2 条记录中的 %1 条保存到 %3...</translation>
    </message>
</context>
<context>
    <name>irx::app::TestConditionsForm</name>
    <message>
        <location filename="../src/app/test_conditions_form.cpp" line="+32"/>
        <source>“%1” is no number: type %2, e.g. %3</source>
        <translation>“%1”不是数字：请输入%2，例如 %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Type %1 from %2 to %3</source>
        <translation>请输入%1，范围 %2 至 %3</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+13"/>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>No verdict</source>
        <translation>不判定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Form-wound (after 1970)</source>
        <translation>成型绕组（1970 年后）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Random-wound, or below 1 kV</source>
        <translation>散嵌绕组，或低于 1 kV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Before 1970, or field winding</source>
        <translation>1970 年前，或励磁绕组</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Not given</source>
        <translation>未给出</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Winding °C:</source>
        <translation>绕组温度 °C(&amp;W):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Machine:</source>
        <translation>电机(&amp;M):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rated &amp;kV:</source>
        <translation>额定 kV(&amp;K):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insulation &amp;class:</source>
        <translation>绝缘等级(&amp;C):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;DAR:</source>
        <translation>DAR(&amp;D):</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the winding temperature in °C</source>
        <translation>绕组温度（°C）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the rated voltage in kV</source>
        <translation>额定电压（kV）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only windings built before 1970 and field windings have a minimum that counts the rated voltage</source>
        <translation>只有 1970 年前制造的绕组和励磁绕组的最小值才计入额定电压</translation>
    </message>
</context>
<context>
    <name>irx::app::TestCurveView</name>
    <message>
        <location filename="../src/app/test_curve_view.cpp" line="+89"/>
        <source>Time into the test</source>
        <translation>测试时间</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>No test</source>
        <translation>无测试</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>%1 s: %2</source>
        <translation>%1 s：%2</translation>
    </message>
</context>
<context>
    <name>irx::app::TestListModel</name>
    <message>
        <location filename="../src/app/test_list_model.cpp" line="+193"/>
        <source>%1 test</source>
        <translation>%1 测试</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The test is still being recorded</source>
        <translation>该测试仍在记录中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First %1, last %2, lowest %3, highest %4</source>
        <translation>首个 %1，末个 %2，最低 %3，最高 %4</translation>
    </message>
    <message>
        <location line="+42"/>
        <source> running</source>
        <translation> 进行中</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Choose the machine for a verdict</source>
        <translation>选择电机类型以进行判定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimum R(1 min) at 40 °C: %1</source>
        <translation>40 °C 时 R(1 min) 最小值：%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimum PI: %1</source>
        <translation>PI 最小值：%1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The PI the meter showed at the end of its PI test</source>
        <translation>测试仪在其 PI 测试结束时显示的 PI</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Readings</source>
        <translation>读数</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Meter PI</source>
        <translation>仪表 PI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>R(1 min)
at 40 °C</source>
        <translation>R(1 min)
40 °C 时</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
</context>
<context>
    <name>irx::app::TestsWindow</name>
    <message>
        <location filename="../src/app/tests_window.cpp" line="+31"/>
        <source>Tests</source>
        <translation>测试</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>File test…</source>
        <translation>归档测试…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Files the selected test into the history of an asset</source>
        <translation>将所选测试归档到设备的历史中</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Test %1</source>
        <translation>测试 %1</translation>
    </message>
    <message>
        <location filename="../src/app/history/test_filing.cpp" line="+24"/>
        <source>Filed test %1 under asset %2 in %3</source>
        <translation>测试 %1 已归档到 %3 中的设备 %2 下</translation>
    </message>
</context>
<context>
    <name>irx::app::TrendView</name>
    <message>
        <location filename="../src/app/history/trend_view.cpp" line="+23"/>
        <source>R(1 min) at 40 °C</source>
        <translation>40 °C 时 R(1 min)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>above the range</source>
        <translation>超出量程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No filed test with R(1 min) at 40 °C or PI</source>
        <translation>没有含 40 °C 时 R(1 min) 或 PI 的已归档测试</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>min</source>
        <translation>最小</translation>
    </message>
</context>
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
    <name>irx::chart::ChartPanel</name>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="+267"/>
        <source>No %1</source>
        <translation>序号 %1</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel_save.cpp" line="+35"/>
        <location line="+28"/>
        <source>graphic has saved on %1</source>
        <translation>图形已保存到 %1</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>The chart is saved as a .png or .svg file, not as &quot;%1&quot;</source>
        <translation>图表只能保存为 .png 或 .svg 文件，不能保存为“%1”</translation>
    </message>
</context>
<context>
    <name>irx::chart::ChartSizeDialog</name>
    <message>
        <location filename="../src/chart/chart_size_dialog.cpp" line="+27"/>
        <source>Picture size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Width:</source>
        <translation>宽度(&amp;W):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Height:</source>
        <translation>高度(&amp;H):</translation>
    </message>
</context>
<context>
    <name>irx::chart::ChartTools</name>
    <message>
        <location filename="../src/chart/chart_tools.cpp" line="+79"/>
        <source>Fill</source>
        <translation>填</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Graphic Fill</source>
        <translation>图形填充</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save  Active Graphic</source>
        <translation>保存当前图形</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete Graphic</source>
        <translation>删除图形</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First</source>
        <translation>第一页</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Previous</source>
        <translation>上一页</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page No.</source>
        <translation>页码</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>last</source>
        <translation>最后一页</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Graphic Enlarge</source>
        <translation>放大图形</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Graphic Restore</source>
        <translation>还原图形</translation>
    </message>
</context>
<context>
    <name>irx::chart::TrendChartView</name>
    <message>
        <location filename="../src/chart/trend_chart_view.cpp" line="+95"/>
        <source>Reset zoom</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save chart as…</source>
        <translation>图表另存为…</translation>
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
        <location filename="../src/app/main_window.cpp" line="-241"/>
        <location filename="../src/app/main_window_canvas.cpp" line="-2"/>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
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
    <name>irx::recording</name>
    <message>
        <location filename="../src/app/record_menu.cpp" line="-5"/>
        <source>Limitless</source>
        <translation>无限制</translation>
    </message>
</context>
<context>
    <name>irx::recording::MeasurementModel</name>
    <message>
        <location filename="../src/recording/measurement_model.cpp" line="+19"/>
        <source>Measurement No.</source>
        <translation>测量序号</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
</context>
<context>
    <name>irx::report</name>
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
    <message>
        <location filename="../src/report/report_output.cpp" line="+205"/>
        <source>the report is saved as .pdf, .html, .txt or .csv, not as %1</source>
        <translation>报告只能保存为 .pdf、.html、.txt 或 .csv，不能保存为 %1</translation>
    </message>
</context>
<context>
    <name>irx::report::DataReportPreview</name>
    <message>
        <location filename="../src/report/data_report_preview.cpp" line="+39"/>
        <source>Whole page</source>
        <translation>整页</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page width</source>
        <translation>页宽</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>PDF document (*.pdf)</source>
        <translation>PDF 文档 (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTML document (*.html *.htm)</source>
        <translation>HTML 文档 (*.html *.htm)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plain text (*.txt)</source>
        <translation>纯文本 (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comma-separated text (*.csv)</source>
        <translation>逗号分隔文本 (*.csv)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Print Preview</source>
        <translation>打印预览</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>First</source>
        <translation>首页</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prior</source>
        <translation>上一页</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last</source>
        <translation>末页</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+88"/>
        <source> of %1 </source>
        <translation> / %1 </translation>
    </message>
    <message>
        <location line="-83"/>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+47"/>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Print...</source>
        <translation>打印...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Refresh (%1 new)</source>
        <translation>刷新（%1 条新数据）</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Saving the report...</source>
        <translation>正在保存报告...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Printing the report...</source>
        <translation>正在打印报告...</translation>
    </message>
</context>
<context>
    <name>irx::report::HistoryTable</name>
    <message>
        <location filename="../src/report/history_table_texts.cpp" line="+17"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Winding °C</source>
        <translation>绕组 °C</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>R(1 min) at 40 °C</source>
        <translation>40 °C 时 R(1 min)</translation>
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
        <translation>结论</translation>
    </message>
</context>
<context>
    <name>irx::results</name>
    <message>
        <location filename="../src/app/test_list_model.cpp" line="-318"/>
        <source>Continuous</source>
        <translation>连续</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Timed</source>
        <translation>定时</translation>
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
        <translation>合格</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fail</source>
        <translation>不合格</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not judged</source>
        <translation>未判定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C below the minimum %2</source>
        <translation>%1 °C 时 R(1 min) 低于最小值 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C below the minimum unknown</source>
        <translation>%1 °C 时 R(1 min) 低于最小值（未知）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum %1</source>
        <translation>PI 低于最小值 %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum unknown</source>
        <translation>PI 低于最小值（未知）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no winding temperature</source>
        <translation>无绕组温度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no rated kV</source>
        <translation>无额定 kV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no minimum resistance for this machine</source>
        <translation>该电机没有最小电阻值</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no minimum PI for this insulation class</source>
        <translation>该绝缘等级没有最小 PI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no R(1 min)</source>
        <translation>无 R(1 min)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no PI: the test is shorter than %1 min</source>
        <translation>无 PI：测试短于 %1 min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no R(10 min)</source>
        <translation>无 R(10 min)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no PI: R(1 min) and R(10 min) above the range</source>
        <translation>无 PI：R(1 min) 和 R(10 min) 超出量程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R(1 min) at %1 °C above the range, but the range ends below the minimum %2</source>
        <translation>%1 °C 时 R(1 min) 超出量程，但量程上限低于最小值 %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the PI&apos;s bound does not decide against the minimum %1</source>
        <translation>PI 的界限不足以与最小值 %1 比较判定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PI below the minimum %1, but R(1 min) at %2 °C may be high enough for the PI not to count</source>
        <translation>PI 低于最小值 %1，但 %2 °C 时 R(1 min) 可能足够高，PI 可不计</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>over the range</source>
        <translation>超出量程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>form-wound machine</source>
        <translation>成型绕组电机</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>random-wound machine</source>
        <translation>散嵌绕组电机</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>older machine or field winding</source>
        <translation>旧电机或励磁绕组</translation>
    </message>
</context>
<context>
    <name>irx::session</name>
    <message>
        <location filename="../src/app/status_line.cpp" line="+14"/>
        <source>No cable</source>
        <translation>无连接线</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected, waiting for frames</source>
        <translation>已连接，等待数据帧</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live</source>
        <translation>实时</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live, %1 frames/s</source>
        <translation>实时，%1 帧/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No frames since %1</source>
        <translation>自 %1 起无数据帧</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2, limit reached</source>
        <translation>%1 / %2，已达上限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 record, next No. %2, limit %3</source>
        <translation>%1 条记录，下一序号 %2，上限 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, next No. %2, limit %3</source>
        <translation>%1 条记录，下一序号 %2，上限 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 record, next No. %2, limit %3 reached</source>
        <translation>%1 条记录，下一序号 %2，已达上限 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 records, next No. %2, limit %3 reached</source>
        <translation>%1 条记录，下一序号 %2，已达上限 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next sample in %1 s</source>
        <translation>%1 s 后下次采样</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sampling held: interval below %1</source>
        <translation>采样暂停：间隔小于 %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next sample due</source>
        <translation>下次采样已到</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 unsaved</source>
        <translation>%1 条未保存</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Test %1</source>
        <translation>测试 %1</translation>
    </message>
</context>
</TS>
