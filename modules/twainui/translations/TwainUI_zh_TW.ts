<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_TW">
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
</TS>