<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en">
<context>
    <name>Dialog_Input</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Enter:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>configuration scheme name change</source>
        <translation>Rename configuration</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>The content can not be empty</source>
        <translation>The content can not be empty</translation>
    </message>
</context>
<context>
    <name>Dialog_Source_Select</name>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>Select source</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="42" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="49" />
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="51" />
        <location filename="../src/choice/dialog_source_select.cpp" line="57" />
        <source>tips</source>
        <translation>tips</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="51" />
        <source>Load library failed</source>
        <translation>Load library failed</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="57" />
        <source>Find function failed</source>
        <translation>Find function failed</translation>
    </message>
</context>
<context>
    <name>Dialog_Twain_Source_Select</name>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>Select source</translation>
    </message>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="42" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="49" />
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_abnormal_img_select</name>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="14" />
        <source>Dialog</source>
        <translation>Abnormal image</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="43" />
        <source>Reserve</source>
        <translation>Reserve image</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="50" />
        <source>Discard</source>
        <translation>Discard image</translation>
    </message>
</context>
<context>
    <name>Dialog_device_select</name>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="14" />
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="38" />
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="45" />
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_progress_ui</name>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="26" />
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="82" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="38" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="95" />
        <source>image recived:</source>
        <translation>Image recived:</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="120" />
        <source>Cancel Scan</source>
        <translation>Cancel Scan</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="127" />
        <source>Close</source>
        <translation>Finish Scan</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="37" />
        <source>start scanning</source>
        <translation>Start scanning...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="71" />
        <source>Start scan...</source>
        <translation>Start scan...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="77" />
        <source>Scan completed</source>
        <translation>Scan completed</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="101" />
        <source>Total scanned images: %1</source>
        <translation>Total scanned images: %1</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="126" />
        <source>stop scanning</source>
        <translation>Stop scanning...</translation>
    </message>
</context>
<context>
    <name>Manager</name>
    <message>
        <location filename="../src/manager/manager.cpp" line="251" />
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/scheme/device_open.cpp" line="86" />
        <source>default_setting</source>
        <translation>Default setting</translation>
    </message>
</context>
<context>
    <name>device_menu</name>
    <message>
        <location filename="../src/menu/device_menu.cpp" line="42" />
        <source>no device</source>
        <translation>No scanner detected</translation>
    </message>
</context>
<context>
    <name>ny_settingdialog</name>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>configuration scheme management</source>
        <translation>Configuration scheme management</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>about...</source>
        <translation>About...</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>regional crop</source>
        <translation>Regional crop</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>custom tone curve</source>
        <translation>Custom tone curve</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>The funtion is unsupported</source>
        <translation>The function is unsupported</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>This function may cause a decrease in the speed of drawing.</source>
        <translation>This function may slow down scanning.</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>existing configuration scheme</source>
        <translation>Existing configuration schemes</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Add new</source>
        <translation>Add new</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete all</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The configuration schemes could not be saved: %1</source>
        <translation>The configuration schemes could not be saved: %1</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The current parameter settings are inconsistent with the configuration scheme &apos;%1&apos;. To use the configuration scheme &apos;%1&apos; parameters, please click the restore button</source>
        <translation>The current settings differ from the configuration scheme &apos;%1&apos;. To use the settings of &apos;%1&apos;, click Restore.</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Add new scheme</source>
        <translation>Add new scheme</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The configuration scheme already exists</source>
        <translation>The configuration scheme already exists</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>be sure to delete the configuration</source>
        <translation>Delete the configuration</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration &quot;</source>
        <translation>Are you sure you want to delete the configuration &quot;</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>&quot; ?</source>
        <translation>&quot;?</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration?</source>
        <translation>Are you sure you want to delete the configuration?</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>about </source>
        <translation>about </translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>Not supported</source>
        <translation>Not supported</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Device model: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Device model: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Driver version: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Driver version: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Firmware number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Firmware number: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Serial number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Serial number: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Roller count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Roller count: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;History count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;History count: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Initial startup time: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Initial startup time: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>Scheme</translation>
    </message>
</context>
<context>
    <name>CutPaperTool</name>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>自定义扫描区域</source>
        <translation>Custom scan area</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>纸张尺寸：</source>
        <translation>Paper size:</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>DPI(像素/英寸)：</source>
        <translation>DPI (pixels per inch):</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>单位：</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>毫米（mm）</source>
        <translation>Millimeter(mm)</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>英寸（in)</source>
        <translation>Inch(in)</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>像素（px）</source>
        <translation>Pixel(px)</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>初始化选择区域</source>
        <translation>Initialize selected area</translation>
    </message>
</context>
<context>
    <name>SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>save the configuration</source>
        <translation>save the configuration</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>add new configuration</source>
        <translation>add new configuration</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>rename:</source>
        <translation>rename:</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>ok</source>
        <translation>ok</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <location filename="../src/tools/tone_curve_canvas.cpp" />
        <source>zuobiaozhou</source>
        <translation>Coordinate axis</translation>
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
        <translation>Custom tone curve</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>自定义</source>
        <translation>Customize</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>负片（RGB）</source>
        <translation>Negative(RGB)</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>彩色负片（RGB）</source>
        <translation>Color negative(RGB)</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较暗（RGB）</source>
        <translation>Darker(RGB)</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较亮（RGB）</source>
        <translation>Brighter(RGB)</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>灰</source>
        <translation>Gray</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>初始化</source>
        <translation>Initialize</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输入：</source>
        <translation>Input:</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输出：</source>
        <translation>OutPut:</translation>
    </message>
</context>
<context>
    <name>nytwainui::SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>Please select to overwrite the original configuration:</source>
        <translation>Please select to overwrite the original configuration:</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>,or add a new configuration</source>
        <translation>,or add a new configuration</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>cover original configuration:</source>
        <translation>cover original configuration:</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>tips</source>
        <translation>tips</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name cannot be empty</source>
        <translation>scheme name cannot be empty</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name: </source>
        <translation>scheme name: </translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source> already exists</source>
        <translation> already exists</translation>
    </message>
</context>
</TS>
