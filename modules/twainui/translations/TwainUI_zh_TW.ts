<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_TW">
<context>
    <name>Dialog_Input</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>輸入：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>configuration scheme name change</source>
        <translation>配置方案名稱修改</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The content can not be empty</source>
        <translation>內容不能為空</translation>
    </message>
</context>
<context>
    <name>Dialog_Source_Select</name>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>選擇來源</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="42" />
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="49" />
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="51" />
        <location filename="../src/choice/dialog_source_select.cpp" line="57" />
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="51" />
        <source>Load library failed</source>
        <translation>載入程式庫失敗</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="57" />
        <source>Find function failed</source>
        <translation>查找函數失敗</translation>
    </message>
</context>
<context>
    <name>Dialog_Twain_Source_Select</name>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>選擇來源</translation>
    </message>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="42" />
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="49" />
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_abnormal_img_select</name>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="14" />
        <source>Dialog</source>
        <translation>異常影像</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="43" />
        <source>Reserve</source>
        <translation>保留影像</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="50" />
        <source>Discard</source>
        <translation>丟棄影像</translation>
    </message>
</context>
<context>
    <name>Dialog_device_select</name>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="14" />
        <source>Dialog</source>
        <translation>選擇裝置</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="38" />
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="45" />
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_progress_ui</name>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="26" />
        <source>Dialog</source>
        <translation>掃描進度</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="82" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="38" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="95" />
        <source>image recived:</source>
        <translation>已接收影像：</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="120" />
        <source>Cancel Scan</source>
        <translation>取消掃描</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="127" />
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="37" />
        <source>start scanning</source>
        <translation>正在啟動掃描...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="71" />
        <source>Start scan...</source>
        <translation>開始掃描...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="77" />
        <source>Scan completed</source>
        <translation>掃描完成</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="101" />
        <source>Total scanned images: %1</source>
        <translation>共掃描影像：%1</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="126" />
        <source>stop scanning</source>
        <translation>正在停止掃描...</translation>
    </message>
</context>
<context>
    <name>Manager</name>
    <message>
        <location filename="../src/manager/manager.cpp" line="251" />
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/scheme/device_open.cpp" line="86" />
        <source>default_setting</source>
        <translation>預設設定</translation>
    </message>
</context>
<context>
    <name>device_menu</name>
    <message>
        <location filename="../src/menu/device_menu.cpp" line="42" />
        <source>no device</source>
        <translation>未偵測到掃描器</translation>
    </message>
</context>
<context>
    <name>ny_settingdialog</name>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>configuration scheme management</source>
        <translation>配置方案管理</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>about...</source>
        <translation>關於...</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>regional crop</source>
        <translation>區域裁剪</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>custom tone curve</source>
        <translation>自訂色調曲線</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>The funtion is unsupported</source>
        <translation>不支援該功能</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>This function may cause a decrease in the speed of drawing.</source>
        <translation>該功能可能會降低出圖速度。</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>existing configuration scheme</source>
        <translation>已有配置方案</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Add new</source>
        <translation>新增</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete all</source>
        <translation>刪除全部</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Restore</source>
        <translation>恢復</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The configuration schemes could not be saved: %1</source>
        <translation>無法儲存配置方案：%1</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The current parameter settings are inconsistent with the configuration scheme &apos;%1&apos;. To use the configuration scheme &apos;%1&apos; parameters, please click the restore button</source>
        <translation>目前參數設定與配置方案&apos;%1&apos;不一致。如需使用配置方案&apos;%1&apos;的參數，請點擊恢復按鈕</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Add new scheme</source>
        <translation>新增方案</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The configuration scheme already exists</source>
        <translation>配置方案已存在</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>be sure to delete the configuration</source>
        <translation>確定刪除配置</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration &quot;</source>
        <translation>確定要刪除配置「</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>&quot; ?</source>
        <translation>」嗎？</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration?</source>
        <translation>確定要刪除配置嗎？</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>about </source>
        <translation>關於 </translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>Not supported</source>
        <translation>不支援</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Device model: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;設備型號：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Driver version: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;驅動版本：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Firmware number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;韌體版本號：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Serial number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;序號：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Roller count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;滾軸計數：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;History count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;歷史掃描張數：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Initial startup time: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;首次開機時間：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>方案</translation>
    </message>
</context>
<context>
    <name>CutPaperTool</name>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>自定义扫描区域</source>
        <translation>自訂掃描區域</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>纸张尺寸：</source>
        <translation>紙張尺寸：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>DPI(像素/英寸)：</source>
        <translation>DPI(像素/英吋)：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>单位：</source>
        <translation>單位：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>毫米（mm）</source>
        <translation>毫米（mm）</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>英寸（in)</source>
        <translation>英吋（in)</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>像素（px）</source>
        <translation>像素（px）</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>初始化选择区域</source>
        <translation>初始化選擇區域</translation>
    </message>
</context>
<context>
    <name>SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>save the configuration</source>
        <translation>儲存配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>add new configuration</source>
        <translation>新增配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>rename:</source>
        <translation>重新命名：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>ok</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <location filename="../src/tools/tone_curve_canvas.cpp" />
        <source>zuobiaozhou</source>
        <translation>座標軸</translation>
    </message>
</context>
<context>
    <name>cutDialog</name>
    <message>
        <location filename="../src/tools/cutdialog.ui" />
        <source>cutDialog</source>
        <translation>cutDialog</translation>
    </message>
</context>
<context>
    <name>setPicClrTool</name>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>自定义色调曲线</source>
        <translation>自訂色調曲線</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>自定义</source>
        <translation>自訂</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>负片（RGB）</source>
        <translation>負片（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>彩色负片（RGB）</source>
        <translation>彩色負片（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较暗（RGB）</source>
        <translation>較暗（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较亮（RGB）</source>
        <translation>較亮（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>灰</source>
        <translation>灰</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>红</source>
        <translation>紅</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>蓝</source>
        <translation>藍</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>绿</source>
        <translation>綠</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>初始化</source>
        <translation>初始化</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输入：</source>
        <translation>輸入：</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输出：</source>
        <translation>輸出：</translation>
    </message>
</context>
<context>
    <name>nytwainui::SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>Please select to overwrite the original configuration:</source>
        <translation>請選擇是否覆蓋原配置：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>,or add a new configuration</source>
        <translation>，或者新增配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>cover original configuration:</source>
        <translation>覆蓋原配置：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name cannot be empty</source>
        <translation>方案名稱不能為空</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name: </source>
        <translation>方案名稱：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source> already exists</source>
        <translation> 已存在</translation>
    </message>
</context>
</TS>
