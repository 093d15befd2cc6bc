<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dialog_Input</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>输入：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>configuration scheme name change</source>
        <translation>配置方案名称修改</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The content can not be empty</source>
        <translation>内容不能为空</translation>
    </message>
</context>
<context>
    <name>Dialog_Source_Select</name>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>选择源</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.ui" line="42" />
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>加载库失败</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_source_select.cpp" line="57" />
        <source>Find function failed</source>
        <translation>查找函数失败</translation>
    </message>
</context>
<context>
    <name>Dialog_Twain_Source_Select</name>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="14" />
        <source>Select source</source>
        <translation>选择源</translation>
    </message>
    <message>
        <location filename="../src/twain/dialog_twain_source_select.ui" line="42" />
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>异常图像</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="43" />
        <source>Reserve</source>
        <translation>保留图像</translation>
    </message>
    <message>
        <location filename="../src/abnormal/dialog_abnormal_img_select.ui" line="50" />
        <source>Discard</source>
        <translation>丢弃图像</translation>
    </message>
</context>
<context>
    <name>Dialog_device_select</name>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="14" />
        <source>Dialog</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <location filename="../src/choice/dialog_device_select.ui" line="38" />
        <source>Ok</source>
        <translation>确定</translation>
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
        <translation>扫描进度</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="82" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="38" />
        <location filename="../src/progress/dialog_progress_ui.cpp" line="95" />
        <source>image recived:</source>
        <translation>已接收图像：</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="120" />
        <source>Cancel Scan</source>
        <translation>取消扫描</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.ui" line="127" />
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="37" />
        <source>start scanning</source>
        <translation>正在启动扫描...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="71" />
        <source>Start scan...</source>
        <translation>开始扫描...</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="77" />
        <source>Scan completed</source>
        <translation>扫描完成</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="101" />
        <source>Total scanned images: %1</source>
        <translation>共扫描图像：%1</translation>
    </message>
    <message>
        <location filename="../src/progress/dialog_progress_ui.cpp" line="126" />
        <source>stop scanning</source>
        <translation>正在停止扫描...</translation>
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
        <translation>默认设置</translation>
    </message>
</context>
<context>
    <name>device_menu</name>
    <message>
        <location filename="../src/menu/device_menu.cpp" line="42" />
        <source>no device</source>
        <translation>未检测到扫描仪</translation>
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
        <translation>关于...</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.ui" />
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>regional crop</source>
        <translation>区域裁剪</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog.cpp" />
        <source>custom tone curve</source>
        <translation>自定义色调曲线</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>The funtion is unsupported</source>
        <translation>不支持该功能</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_options.cpp" />
        <source>This function may cause a decrease in the speed of drawing.</source>
        <translation>该功能可能会降低出图速度。</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Delete all</source>
        <translation>删除全部</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The configuration schemes could not be saved: %1</source>
        <translation>无法保存配置方案：%1</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>The current parameter settings are inconsistent with the configuration scheme &apos;%1&apos;. To use the configuration scheme &apos;%1&apos; parameters, please click the restore button</source>
        <translation>当前参数设置与配置方案&apos;%1&apos;不一致。如需使用配置方案&apos;%1&apos;的参数，请点击恢复按钮</translation>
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
        <translation>确定删除配置</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration &quot;</source>
        <translation>确定要删除配置“</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>&quot; ?</source>
        <translation>”吗？</translation>
    </message>
    <message>
        <location filename="../src/settings/ny_settingdialog_scheme.cpp" />
        <source>Are you sure you want to delete the configuration?</source>
        <translation>确定要删除配置吗？</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>about </source>
        <translation>关于 </translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>Not supported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Device model: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;设备型号：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Driver version: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;驱动版本：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Firmware number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;固件版本号：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Serial number: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;序列号：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Roller count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;滚轴计数：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;History count: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;历史扫描张数：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <location filename="../src/tools/device_about.cpp" />
        <source>&lt;p&gt;Initial startup time: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;首次开机时间：%1&lt;/p&gt;</translation>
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
        <translation>自定义扫描区域</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>纸张尺寸：</source>
        <translation>纸张尺寸：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>DPI(像素/英寸)：</source>
        <translation>DPI(像素/英寸)：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>单位：</source>
        <translation>单位：</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>毫米（mm）</source>
        <translation>毫米（mm）</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>英寸（in)</source>
        <translation>英寸（in)</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>像素（px）</source>
        <translation>像素（px）</translation>
    </message>
    <message>
        <location filename="../src/tools/cutpapertool.ui" />
        <source>初始化选择区域</source>
        <translation>初始化选择区域</translation>
    </message>
</context>
<context>
    <name>SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>save the configuration</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>add new configuration</source>
        <translation>新增配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>rename:</source>
        <translation>重命名：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <location filename="../src/tools/tone_curve_canvas.cpp" />
        <source>zuobiaozhou</source>
        <translation>坐标轴</translation>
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
        <translation>自定义色调曲线</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>自定义</source>
        <translation>自定义</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>负片（RGB）</source>
        <translation>负片（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>彩色负片（RGB）</source>
        <translation>彩色负片（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较暗（RGB）</source>
        <translation>较暗（RGB）</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>较亮（RGB）</source>
        <translation>较亮（RGB）</translation>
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
        <translation>红</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>蓝</source>
        <translation>蓝</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>绿</source>
        <translation>绿</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>初始化</source>
        <translation>初始化</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输入：</source>
        <translation>输入：</translation>
    </message>
    <message>
        <location filename="../src/tools/setpicclrtool.ui" />
        <source>输出：</source>
        <translation>输出：</translation>
    </message>
</context>
<context>
    <name>nytwainui::SaveSchemeBox</name>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>Please select to overwrite the original configuration:</source>
        <translation>请选择是否覆盖原配置：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>,or add a new configuration</source>
        <translation>，或者新增配置</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>cover original configuration:</source>
        <translation>覆盖原配置：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name cannot be empty</source>
        <translation>方案名称不能为空</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source>scheme name: </source>
        <translation>方案名称：</translation>
    </message>
    <message>
        <location filename="../src/tools/save_scheme_box.cpp" />
        <source> already exists</source>
        <translation> 已存在</translation>
    </message>
</context>
</TS>
