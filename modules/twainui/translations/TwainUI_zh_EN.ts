<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en">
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
</context>
</TS>
