<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DeviceUser</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Scanner not found!</source>
        <translation>未找到扫描仪！</translation>
    </message>
    <message>
        <source>Select log file path</source>
        <translation>选择日志文件路径</translation>
    </message>
    <message>
        <source>text(*.txt)</source>
        <translation>文本文件(*.txt)</translation>
    </message>
</context>
<context>
    <name>Dialog_AbnormalImage</name>
    <message>
        <source>Dialog</source>
        <translation>异常图像</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>保留图像</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃图像</translation>
    </message>
</context>
<context>
    <name>Dialog_Admin</name>
    <message>
        <source>Account sign in</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户：</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Password incorrect. Please try again.</source>
        <translation>密码错误，请重试。</translation>
    </message>
</context>
<context>
    <name>Dialog_AquireInto</name>
    <message>
        <source>Batch scanning</source>
        <translation>批量扫描</translation>
    </message>
    <message>
        <source>configuration scheme management</source>
        <translation>配置方案管理</translation>
    </message>
    <message>
        <source>existing configuration scheme</source>
        <translation>已有配置方案</translation>
    </message>
    <message>
        <source>found scheme</source>
        <translation>新建方案</translation>
    </message>
    <message>
        <source>change name</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>delete all configurations</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>按当前日期使用子文件夹</translation>
    </message>
    <message>
        <source>Use subfolder based on blank pages</source>
        <translation>按空白页使用子文件夹</translation>
    </message>
    <message>
        <source>Use subfolder based on image color type</source>
        <translation>按图像颜色类型使用子文件夹</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>File name index</source>
        <translation>文件名序号</translation>
    </message>
    <message>
        <source>Start index</source>
        <translation>起始序号</translation>
    </message>
    <message>
        <source>Digit(s)</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>e.g. &apos;DuRidi001&apos;</source>
        <translation>例如：&apos;DuRidi001&apos;</translation>
    </message>
    <message>
        <source>Even and odd pages</source>
        <translation>奇数页和偶数页</translation>
    </message>
    <message>
        <source>Odd pages</source>
        <translation>奇数页</translation>
    </message>
    <message>
        <source>Even pages</source>
        <translation>偶数页</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>JPG - JPG / JFIF(*.jpg)</source>
        <translation>JPG - JPG / JFIF(*.jpg)</translation>
    </message>
    <message>
        <source>BMP - Windows Bitmap(*.bmp)</source>
        <translation>BMP - Windows 位图(*.bmp)</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics(*.png)</source>
        <translation>PNG - 便携式网络图形(*.png)</translation>
    </message>
    <message>
        <source>PPM - Portable Pixmap(*.ppm)</source>
        <translation>PPM - 便携式像素图(*.ppm)</translation>
    </message>
    <message>
        <source>PGM - Portable Greymap(*.pgm)</source>
        <translation>PGM - 便携式灰度图(*.pgm)</translation>
    </message>
    <message>
        <source>PBM - Portable Bitmap(*.pbm)</source>
        <translation>PBM - 便携式位图(*.pbm)</translation>
    </message>
    <message>
        <source>TIF - TIFF Revision 6(*.tif)</source>
        <translation>TIF - TIFF 修订版 6(*.tif)</translation>
    </message>
    <message>
        <source>PDF - Portable Document Format(*.pdf)</source>
        <translation>PDF - 便携式文档格式(*.pdf)</translation>
    </message>
    <message>
        <source>OFD - Open Fixed-layout Document(*.ofd)</source>
        <translation>OFD - 开放版式文档(*.ofd)</translation>
    </message>
    <message>
        <source>GIF - Graphics Interchange Format(*.gif)</source>
        <translation>GIF - 图形交换格式(*.gif)</translation>
    </message>
    <message>
        <source>Compression option</source>
        <translation>压缩选项</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF)</source>
        <translation>保存为多页文件 (TIFF/PDF/OFD/GIF)</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>所有页</translation>
    </message>
    <message>
        <source>User custom pages</source>
        <translation>用户自定义页数</translation>
    </message>
    <message>
        <source>Ok and Scan</source>
        <translation>确定并扫描</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The directory cannot be created or written, please choose it again: %1</source>
        <translation>无法创建或写入该目录，请重新选择：%1</translation>
    </message>
    <message>
        <source>The settings of the scheme &quot;%1&quot; have been changed. Save them in the scheme?
No uses them for this scan only.</source>
        <translation>方案“%1”的设置已更改。是否保存到该方案？
选择“否”则仅在本次扫描中使用。</translation>
    </message>
    <message>
        <source>The directory must be a full path, please choose it again</source>
        <translation>目录必须是完整路径，请重新选择</translation>
    </message>
    <message>
        <source>The file name cannot be used, please enter a name without \ / : * ? &quot; &lt; &gt; |</source>
        <translation>文件名无法使用，请输入不含 \ / : * ? &quot; &lt; &gt; | 的名称</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>浏览目录</translation>
    </message>
    <message>
        <source>The list of configuration schemes is full, please delete a scheme or choose a shorter name</source>
        <translation>配置方案列表已满，请删除一个方案或使用更短的名称</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>默认方案</translation>
    </message>
    <message>
        <source>The configuration scheme already exists</source>
        <translation>配置方案已存在</translation>
    </message>
    <message>
        <source>This name is kept by the program, please choose another name</source>
        <translation>该名称为程序保留，请换一个名称</translation>
    </message>
    <message>
        <source>A scheme name cannot contain , [ ] or a line break</source>
        <translation>方案名称不能包含 , [ ] 或换行</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>e.g. &apos;%1%2&apos;</source>
        <translation>例如：&apos;%1%2&apos;</translation>
    </message>
</context>
<context>
    <name>Dialog_ClrCache</name>
    <message>
        <source>Dialog</source>
        <translation>缓存设置</translation>
    </message>
    <message>
        <source>Cache path:</source>
        <translation>缓存路径：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cache occupied space:</source>
        <translation>缓存占用空间：</translation>
    </message>
    <message>
        <source>Number of files:</source>
        <translation>文件数量：</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>清除缓存</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>浏览目录</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>directory can not be empty</source>
        <translation>目录不能为空。</translation>
    </message>
    <message>
        <source>create cachePath failed: </source>
        <translation>创建缓存路径失败：</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>A scan is running. Clear the cache after it has finished.</source>
        <translation>正在扫描，请在扫描结束后再清除缓存。</translation>
    </message>
    <message>
        <source>No cached file is available</source>
        <translation>没有可清除的缓存文件。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Main window contains temporary files, clear cache would remove all of them.
 Continue to clear?</source>
        <translation>主窗口中包含临时文件，清除缓存将删除所有这些文件。
 是否继续清除？</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cache clear failed or incompletely clear.</source>
        <translation>清除缓存失败或未完全清除。</translation>
    </message>
    <message>
        <source>Cache clear successfully.</source>
        <translation>缓存清除成功。</translation>
    </message>
</context>
<context>
    <name>Dialog_Export</name>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>页面范围</translation>
    </message>
    <message>
        <source>Nominate Pages(example:1,3,6 or 3-6)</source>
        <translation>指定页码(例如:1,3,6 或 3-6)</translation>
    </message>
    <message>
        <source>Chosen Pages</source>
        <translation>选中的页面</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>所有页面</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>页码:</translation>
    </message>
    <message>
        <source>Input is not valid.
Page range will be &apos;Chosen Pages&apos;.</source>
        <translation>输入无效。
页面范围将为“选中的页面”</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF/RTF)</source>
        <translation>保存为多页文件(TIFF/PDF/OFD/GIF/RTF)</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR类型:</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>压缩选项</translation>
    </message>
    <message>
        <source>Input is not valid.
Enter pages from 1 to %1.</source>
        <translation>输入无效。
请输入 1 到 %1 之间的页码。</translation>
    </message>
</context>
<context>
    <name>Dialog_ExportImageFile</name>
    <message>
        <source>Dialog</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止导出</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>export failed: </source>
        <translation>导出失败：</translation>
    </message>
    <message>
        <source>Export stopped: %1 of %2 pages were written.</source>
        <translation>导出已停止：已写入 %2 页中的 %1 页。</translation>
    </message>
    <message>
        <source>there was no page to export</source>
        <translation>没有可导出的页面</translation>
    </message>
    <message>
        <source>export succeed</source>
        <translation>导出完成</translation>
    </message>
</context>
<context>
    <name>Dialog_Feedback</name>
    <message>
        <source>feedback:</source>
        <translation>意见反馈：</translation>
    </message>
    <message>
        <source>contact:</source>
        <translation>联系方式：</translation>
    </message>
    <message>
        <source>submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Please leave your valuable comments and suggestions (required field).</source>
        <translation>请留下您宝贵的意见和建议（必填）。</translation>
    </message>
    <message>
        <source>Please leave your phone number, QQ or email address (required field).</source>
        <translation>请留下您的电话、QQ或邮箱（必填）。</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Comments and suggestions cannot be empty.</source>
        <translation>意见和建议不能为空。</translation>
    </message>
    <message>
        <source>The contact information column cannot be empty.</source>
        <translation>联系方式不能为空。</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>submit succeed.</source>
        <translation>提交成功。</translation>
    </message>
    <message>
        <source>submit failed.</source>
        <translation>提交失败。</translation>
    </message>
</context>
<context>
    <name>Dialog_FullScreen</name>
    <message>
        <source>Full Screen</source>
        <translation>全屏显示</translation>
    </message>
    <message>
        <source>Exit fullscreen</source>
        <translation>按ESC键退出全屏</translation>
    </message>
</context>
<context>
    <name>Dialog_ImageEditor</name>
    <message>
        <source>Dialog_ImageEditor</source>
        <translation>图像编辑</translation>
    </message>
    <message>
        <source>rect</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Rect</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>arrow</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>遮盖</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>遮盖</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>线宽:</translation>
    </message>
    <message>
        <source>1 pix</source>
        <translation>1 像素</translation>
    </message>
    <message>
        <source>3 pix</source>
        <translation>3 像素</translation>
    </message>
    <message>
        <source>5 pix</source>
        <translation>5 像素</translation>
    </message>
    <message>
        <source>8 pix</source>
        <translation>8 像素</translation>
    </message>
    <message>
        <source>TextSize</source>
        <translation>字号:</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清除全部绘制</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>zoomin</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoomin</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>fit</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>zoomout</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_ImageInfo</name>
    <message>
        <source>Image information</source>
        <translation>图像信息</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_Adjust</name>
    <message>
        <source>Adjust</source>
        <translation>亮度/对比度/伽马</translation>
    </message>
    <message>
        <source>Show preview</source>
        <translation>显示预览</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>调整前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>调整后</translation>
    </message>
    <message>
        <source>Apply to image</source>
        <translation>应用到图像</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>恢复默认</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_AutoCrop</name>
    <message>
        <source>Dialog</source>
        <translation>裁切/纠偏/去黑边</translation>
    </message>
    <message>
        <source>Auto crop</source>
        <translation>自动裁切</translation>
    </message>
    <message>
        <source>Auto correct skew</source>
        <translation>纠偏</translation>
    </message>
    <message>
        <source>Fill black frame type</source>
        <translation>黑边填充方式</translation>
    </message>
    <message>
        <source>Convex polygon</source>
        <translation>凸多边形</translation>
    </message>
    <message>
        <source>Concave polygon</source>
        <translation>凹多边形</translation>
    </message>
    <message>
        <source>Auto Color</source>
        <translation>自适应文档背景</translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Advanced parameters</source>
        <translation>高级参数设置</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Anti background noise</source>
        <translation>背景抗噪</translation>
    </message>
    <message>
        <source>Edge indent</source>
        <translation>边缘缩进</translation>
    </message>
    <message>
        <source>before</source>
        <translation>处理前</translation>
    </message>
    <message>
        <source>after</source>
        <translation>处理后</translation>
    </message>
    <message>
        <source>Image crop</source>
        <translation>裁切/纠偏/去黑边</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>恢复默认</translation>
    </message>
</context>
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
    <name>Dialog_InsertIndex</name>
    <message>
        <source>Insert index selection</source>
        <translation>插入位置选择</translation>
    </message>
    <message>
        <source>Insert location</source>
        <translation>插入位置</translation>
    </message>
    <message>
        <source>Before first page</source>
        <translation>第一页之前</translation>
    </message>
    <message>
        <source>Before current page</source>
        <translation>当前页之前</translation>
    </message>
    <message>
        <source>After current page</source>
        <translation>当前页之后</translation>
    </message>
    <message>
        <source>After last page</source>
        <translation>最后一页之后</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_LogManager</name>
    <message>
        <source>Dialog</source>
        <translation>日志导出</translation>
    </message>
    <message>
        <source>Directory...</source>
        <translation>目录...</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>All(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <source>Image(*.jpg,*.bmp,*.png,*.tif)</source>
        <translation>图像(*.jpg,*.bmp,*.png,*.tif)</translation>
    </message>
    <message>
        <source>PDF(*.pdf)</source>
        <translation>PDF(*.pdf)</translation>
    </message>
    <message>
        <source>Text(*.txt)</source>
        <translation>文本(*.txt)</translation>
    </message>
    <message>
        <source>Config(*.ini,*.xml)</source>
        <translation>配置(*.ini,*.xml)</translation>
    </message>
    <message>
        <source>Website(*.html)</source>
        <translation>网页(*.html)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please select file in the list.</source>
        <translation>请在列表中选择文件。</translation>
    </message>
    <message>
        <source>Choose saving path</source>
        <translation>选择保存路径</translation>
    </message>
    <message>
        <source>Log files export finished.</source>
        <translation>日志文件导出完成。</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>All log files will be cleared.
Continue to clear?</source>
        <translation>将清除所有日志文件。
是否继续清除？</translation>
    </message>
    <message>
        <source>All log files cleared.</source>
        <translation>所有日志文件已清除。</translation>
    </message>
    <message>
        <source>Some log files were not cleared.</source>
        <translation>部分日志文件未能清除。</translation>
    </message>
</context>
<context>
    <name>Dialog_MoveTo</name>
    <message>
        <source>move to</source>
        <translation>移动到</translation>
    </message>
    <message>
        <source>target index: </source>
        <translation>目标位置：</translation>
    </message>
</context>
<context>
    <name>Dialog_MultiRotate</name>
    <message>
        <source>Multiple rotation</source>
        <translation>批量旋转</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>向右旋转90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>旋转180°</translation>
    </message>
    <message>
        <source>-90°</source>
        <translation>向左旋转90°</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>当前页</translation>
    </message>
    <message>
        <source>Selected pages</source>
        <translation>选中的页</translation>
    </message>
    <message>
        <source>All odd pages</source>
        <translation>所有奇数页</translation>
    </message>
    <message>
        <source>All even pages</source>
        <translation>所有偶数页</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>所有页</translation>
    </message>
    <message>
        <source>Attentions:
This operation will NOT rotate the files that may contain multiple pages, such as .pdf, .tif, etc.</source>
        <translation>注意：
此操作不会旋转可能包含多页的文件，例如 .pdf、.tif 等。</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_MultiRotateImageFile</name>
    <message>
        <source>Dialog</source>
        <translation>批量旋转</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止旋转</translation>
    </message>
    <message>
        <source>multirotate operation failed: </source>
        <translation>批量旋转失败：</translation>
    </message>
    <message>
        <source>Rotation stopped: %1 of %2 files were handled.</source>
        <translation>旋转已停止：已处理 %2 个文件中的 %1 个。</translation>
    </message>
    <message>
        <source>Files turned: %1 of %2</source>
        <translation>已旋转的文件：%2 个中的 %1 个</translation>
    </message>
    <message>
        <source>Not turned, as only files of one page are turned: %1</source>
        <translation>未旋转（仅旋转单页文件）：%1</translation>
    </message>
    <message>
        <source>Kept as they are, as answered: %1</source>
        <translation>按您的回答保持原样：%1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 及另外 %2 个</translation>
    </message>
    <message>
        <source>operation success</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>Dialog_OpenImageIndex</name>
    <message>
        <source>Open Page</source>
        <translation>跳转到...</translation>
    </message>
    <message>
        <source>pageIndex:</source>
        <translation>页码：</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialog_PasswordChange</name>
    <message>
        <source>Change password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Old password:</source>
        <translation>旧密码：</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>新密码：</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>确认新密码：</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.
Password length should between 8-20 charactors.</source>
        <translation>密码只能使用数字、英文字母和特殊字符。
密码长度应为8-20个字符。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type old password</source>
        <translation>请输入旧密码</translation>
    </message>
    <message>
        <source>Type new password</source>
        <translation>请输入新密码</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>请再次输入新密码</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.</source>
        <translation>密码只能使用数字、英文字母和特殊字符。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Old password incorrect.
Please try again.</source>
        <translation>旧密码错误。
请重试。</translation>
    </message>
    <message>
        <source>New password and confirm password are not matched.
Please make sure the two passwords are the same.</source>
        <translation>新密码与确认密码不一致。
请确保两次输入的密码相同。</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveAs</name>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>压缩选项</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>使用以当前日期命名的子文件夹</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR类型:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>save, do not remind again</source>
        <translation>保存，不再提示</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>图像已修改，是否保存？</translation>
    </message>
</context>
<context>
    <name>Dialog_WaitingOcr</name>
    <message>
        <source>Processing ocr...</source>
        <translation>正在进行OCR处理...</translation>
    </message>
    <message>
        <source>Ocr in progress, please wait...</source>
        <translation>正在进行OCR识别，请稍候...</translation>
    </message>
</context>
<context>
    <name>Dialog_WriteSettings</name>
    <message>
        <source>Write Settings</source>
        <translation>写入设置</translation>
    </message>
    <message>
        <source>Compression for black&amp;white picture</source>
        <translation>黑白图像</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>CCITT G4</source>
        <translation>CCITT G4</translation>
    </message>
    <message>
        <source>Compression for color picture</source>
        <translation>彩色图像</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>高</translation>
    </message>
</context>
<context>
    <name>Dialog_updateProgress</name>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>正在下载安装包...</translation>
    </message>
</context>
<context>
    <name>Dialog_upgrade</name>
    <message>
        <source>detect result. versionNum:</source>
        <translation>检测结果。版本号：</translation>
    </message>
    <message>
        <source>upgrade the latest version</source>
        <translation>升级到最新版本</translation>
    </message>
    <message>
        <source>upgrade online</source>
        <translation>在线升级</translation>
    </message>
    <message>
        <source>Discover the new version : </source>
        <translation>发现新版本：</translation>
    </message>
    <message>
        <source> ,the current version is : </source>
        <translation>，当前版本：</translation>
    </message>
    <message>
        <source>upgrade contents: 
</source>
        <translation>升级内容：
</translation>
    </message>
    <message>
        <source>The current version is the latest!  The current version number is : </source>
        <translation>当前已是最新版本！  当前版本号：</translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>SongTi</source>
        <translation>宋体</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>menu_file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>menu_scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>menu_view</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>menu_Auto_Image_Size</source>
        <translation>自动图像大小</translation>
    </message>
    <message>
        <source>menu_page</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>menu_multiPages</source>
        <translation>多页</translation>
    </message>
    <message>
        <source>menu_image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>menuRotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>menu_user</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>menu_language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>menu_info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>act_open</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>act_insert</source>
        <translation>插入本地文件...</translation>
    </message>
    <message>
        <source>act_save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>act_saveAs</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>act_Export</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>act_closeFile</source>
        <translation>关闭所选项</translation>
    </message>
    <message>
        <source>act_closeAll</source>
        <translation>关闭所有项</translation>
    </message>
    <message>
        <source>act_imageInfo</source>
        <translation>图像信息...</translation>
    </message>
    <message>
        <source>act_exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>act_scannerSettings</source>
        <translation>扫描设置</translation>
    </message>
    <message>
        <source>act_acquire</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>act_acquireSingle</source>
        <translation>单页扫描</translation>
    </message>
    <message>
        <source>act_acquireInto</source>
        <translation>扫描到...</translation>
    </message>
    <message>
        <source>act_fullscreen</source>
        <translation>全屏显示</translation>
    </message>
    <message>
        <source>act_fitWindowSize</source>
        <translation>适合窗口大小</translation>
    </message>
    <message>
        <source>act_fitWindowWidth</source>
        <translation>适合窗口宽度</translation>
    </message>
    <message>
        <source>act_realSize</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>act_zoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>act_zoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>act_toolBar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>act_statusBar</source>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>act_thumbnailBar</source>
        <translation>缩略图栏</translation>
    </message>
    <message>
        <source>act_colorInfo</source>
        <translation>颜色信息</translation>
    </message>
    <message>
        <source>act_previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>act_next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>act_first</source>
        <translation>第一个</translation>
    </message>
    <message>
        <source>act_last</source>
        <translation>最后一个</translation>
    </message>
    <message>
        <source>act_openPageNum</source>
        <translation>跳转到...</translation>
    </message>
    <message>
        <source>act_previousPage</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>act_nextPage</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>act_firstPage</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>act_lastPage</source>
        <translation>末页</translation>
    </message>
    <message>
        <source>act_adjust</source>
        <translation>亮度/对比度/伽马...</translation>
    </message>
    <message>
        <source>act_90Left</source>
        <translation>向左旋转90度</translation>
    </message>
    <message>
        <source>act_90Right</source>
        <translation>向右旋转90度</translation>
    </message>
    <message>
        <source>act_180</source>
        <translation>旋转180度</translation>
    </message>
    <message>
        <source>act_multiRotate</source>
        <translation>多页旋转...</translation>
    </message>
    <message>
        <source>act_autoCrop</source>
        <translation>裁切/纠偏/去黑框...</translation>
    </message>
    <message>
        <source>act_signIn</source>
        <translation>登录...</translation>
    </message>
    <message>
        <source>act_passwordChange</source>
        <translation>修改密码...</translation>
    </message>
    <message>
        <source>act_signOut</source>
        <translation>注销</translation>
    </message>
    <message>
        <source>act_log</source>
        <translation>日志管理...</translation>
    </message>
    <message>
        <source>act_clrCache</source>
        <translation>缓存设置...</translation>
    </message>
    <message>
        <source>act_consume</source>
        <translation>耗材状态...</translation>
    </message>
    <message>
        <source>act_help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>act_about</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>act_insertFromScanner</source>
        <translation>从扫描插入...</translation>
    </message>
    <message>
        <source>act_clearRoller</source>
        <translation>清除滚轴计数</translation>
    </message>
    <message>
        <source>act_imageEdit</source>
        <translation>图像编辑...</translation>
    </message>
    <message>
        <source>act_sortPages</source>
        <translation>书本排序</translation>
    </message>
    <message>
        <source>act_autoSave</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>act_update</source>
        <translation>检查更新...</translation>
    </message>
    <message>
        <source>act_feedback</source>
        <translation>意见反馈...</translation>
    </message>
    <message>
        <source>act_device_log</source>
        <translation>导出设备日志...</translation>
    </message>
    <message>
        <source>act_driver_log</source>
        <translation>导出驱动日志...</translation>
    </message>
    <message>
        <source>act_deleteFile</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>act_enhanceText</source>
        <translation>文字增强</translation>
    </message>
    <message>
        <source>act_selectDevice</source>
        <translation>选择设备源...</translation>
    </message>
    <message>
        <source>PelmorScan</source>
        <translation>PELMOR扫描软件</translation>
    </message>
    <message>
        <source>Please go to &apos;Menu Bar -&gt;Scan&apos; to select a device</source>
        <translation>请到菜单栏“扫描-&gt;选择设备源...”选择设备</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>多列显示</translation>
    </message>
    <message>
        <source>Move To...</source>
        <translation>移动到...</translation>
    </message>
    <message>
        <source>Insert files</source>
        <translation>插入文件</translation>
    </message>
    <message>
        <source>auto save</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>when switching pictures, save the edited pictures directly without reminding</source>
        <translation>切换图片时，直接保存已编辑的图片，不再提醒</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Device is Running!
Please finish scanning first.</source>
        <translation>设备正在运行！
请先完成扫描。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close?</source>
        <translation>有图片尚未保存。
确定要关闭吗？</translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation>确定要关闭吗？</translation>
    </message>
    <message>
        <source>Device %1 is open</source>
        <translation>设备 %1 已打开</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Device is offline</source>
        <translation>设备已离线</translation>
    </message>
    <message>
        <source>No scanner was found. Scanner backends are looked for in the backend list %1. A program installed under a prefix other than /usr needs SANE_CONFIG_DIR=&lt;prefix&gt;/etc/sane.d.</source>
        <translation>未找到扫描仪。
扫描仪后端在后端列表 %1 中查找。
安装在 /usr 以外前缀下的程序需要设置 SANE_CONFIG_DIR=&lt;前缀&gt;/etc/sane.d。</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>The Device has reached roller life</source>
        <translation>设备已达到滚轴寿命，请订购新的滚轴。</translation>
    </message>
    <message>
        <source>confirm operation</source>
        <translation>确认操作</translation>
    </message>
    <message>
        <source>are you sure to clear the roller count?</source>
        <translation>确定要清除滚轴计数吗？</translation>
    </message>
    <message>
        <source>Roller scanned count has been set to 0.</source>
        <translation>滚轴扫描计数已清零。</translation>
    </message>
    <message>
        <source>Roller scanned count reset failed.</source>
        <translation>滚轴扫描计数清零失败。</translation>
    </message>
    <message>
        <source>The device does not support this operation</source>
        <translation>设备不支持此操作</translation>
    </message>
    <message>
        <source>The language switch is successful and takes effect the next time the software is started!</source>
        <translation>语言切换成功，下次启动软件时生效！</translation>
    </message>
    <message>
        <source>The language could not be stored; the next start keeps the language chosen before.</source>
        <translation>无法保存语言设置，下次启动仍使用之前选择的语言。</translation>
    </message>
    <message>
        <source>toolBar displayed</source>
        <translation>显示工具栏</translation>
    </message>
    <message>
        <source>toolBar hidden</source>
        <translation>隐藏工具栏</translation>
    </message>
    <message>
        <source>statusBar displayed</source>
        <translation>显示状态栏</translation>
    </message>
    <message>
        <source>statusBar hidden</source>
        <translation>隐藏状态栏</translation>
    </message>
    <message>
        <source>thumbnailBar enabled</source>
        <translation>显示缩略图栏</translation>
    </message>
    <message>
        <source>thumbnailBar hidden</source>
        <translation>隐藏缩略图栏</translation>
    </message>
    <message>
        <source>colorInfo enabled</source>
        <translation>启用颜色信息</translation>
    </message>
    <message>
        <source>colorInfo disenabled</source>
        <translation>禁用颜色信息</translation>
    </message>
    <message>
        <source>This scan is complete. Do you want to continue scanning?</source>
        <translation>本次扫描已完成，是否继续扫描？</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>file lost, remove it?</source>
        <translation>文件丢失，是否移除？</translation>
    </message>
    <message>
        <source>Page %1 of %2 could not be read</source>
        <translation>无法读取 %2 的第 %1 页</translation>
    </message>
    <message>
        <source>This page could not be read.</source>
        <translation>无法读取此页。</translation>
    </message>
    <message>
        <source>cache path folder limit:%1</source>
        <translation>无法访问当前路径：%1
请在[用户]菜单中登录管理员账户，并在[缓存设置]中更改缓存路径。</translation>
    </message>
    <message>
        <source>Detected that there is less than 1GB of disk space. Do you want to continue?</source>
        <translation>检测到磁盘空间不足1GB，是否继续？</translation>
    </message>
    <message>
        <source>Question</source>
        <comment>clear the list</comment>
        <translation>询问</translation>
    </message>
    <message>
        <source>Already exist images in image list.
Do you want to clear?</source>
        <translation>图像列表中已存在图像。
是否清空？</translation>
    </message>
    <message>
        <source>Clear, then start scan</source>
        <translation>清空并开始扫描</translation>
    </message>
    <message>
        <source>Do NOT clear, then start scan</source>
        <translation>不清空并开始扫描</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>默认方案</translation>
    </message>
    <message>
        <source>binary</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>gray</source>
        <translation>256级灰度</translation>
    </message>
    <message>
        <source>rgb</source>
        <translation>24位彩色</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>打开图像</translation>
    </message>
    <message>
        <source>Are you sure to delete selected file?</source>
        <translation>确定要彻底删除所选文件吗？</translation>
    </message>
    <message>
        <source>aquireinto folder limit:%1</source>
        <translation>无法访问当前路径：%1
请在[扫描到]中更改路径。</translation>
    </message>
    <message>
        <source>Scanned pages that could not be written: %1</source>
        <translation>未能写入的扫描页数：%1</translation>
    </message>
    <message>
        <source>Pages that could not be written to %1: %2. They are kept in the page cache: %3</source>
        <translation>未能写入 %1 的页数：%2。这些页面保存在页面缓存中：%3</translation>
    </message>
    <message>
        <source>The scan has ended, but not every page reached its destination. Do you want to continue scanning?</source>
        <translation>本次扫描已结束，但并非所有页面都已写入目标位置。是否继续扫描？</translation>
    </message>
    <message>
        <source>Please select at least one picture before export</source>
        <translation>导出前请至少选择一张图片</translation>
    </message>
    <message>
        <source>find savePath in thumbnail</source>
        <translation>图像名称已存在于列表中</translation>
    </message>
    <message>
        <source>%1 of the files to be written already exist, the first of them:
%2
Do you want to overwrite them?</source>
        <translation>要写入的文件中有 %1 个已存在，第一个是：
%2
是否覆盖它们？</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Insufficient access rights</source>
        <translation>文件访问权限不足</translation>
    </message>
    <message>
        <source>File does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>Failed to load dynamic library</source>
        <translation>加载动态库失败</translation>
    </message>
    <message>
        <source>File data error</source>
        <translation>文件数据错误</translation>
    </message>
    <message>
        <source>Image format processing error</source>
        <translation>图像格式处理错误</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>不支持的图像格式</translation>
    </message>
    <message>
        <source>Image too large</source>
        <translation>图像过大</translation>
    </message>
    <message>
        <source>Failed to write the file (disk full or I/O error)</source>
        <translation>写入文件失败(磁盘已满或读写错误)</translation>
    </message>
    <message>
        <source>Failed to read the file</source>
        <translation>读取文件失败</translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>图像处理失败</translation>
    </message>
    <message>
        <source>Ocr init failed</source>
        <translation>OCR初始化错误</translation>
    </message>
    <message>
        <source>Ocr failed</source>
        <translation>OCR失败</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>enabling automatic saving</source>
        <translation>已启用自动保存</translation>
    </message>
    <message>
        <source>cancel auto save</source>
        <translation>已取消自动保存</translation>
    </message>
    <message>
        <source>save image doc failed: </source>
        <translation>保存图像失败：</translation>
    </message>
    <message>
        <source>save succeed</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>auto crop failed: </source>
        <translation>自动裁切失败：</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Creation date/time</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Modified date/time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Accessed date/time</source>
        <translation>访问时间</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>彩色</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>depth</source>
        <translation>位深度</translation>
    </message>
    <message>
        <source>Color model</source>
        <translation>颜色模式</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>打印尺寸</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Other versions not available</source>
        <translation>没有其他可用版本</translation>
    </message>
    <message>
        <source>The version server names no package for version %1.</source>
        <translation>版本服务器没有提供版本 %1 的安装包。</translation>
    </message>
    <message>
        <source>The folder for the upgrade package cannot be prepared:
%1</source>
        <translation>无法准备升级包的文件夹：
%1</translation>
    </message>
    <message>
        <source>The downloaded package does not match its checksum and was deleted.</source>
        <translation>下载的安装包与其校验值不符，已被删除。</translation>
    </message>
    <message>
        <source>The upgrade package could not be downloaded.</source>
        <translation>无法下载升级包。</translation>
    </message>
    <message>
        <source>The upgrade package is ready.
Start the upgrade now? PelmorScan closes while the upgrade runs.</source>
        <translation>升级包已准备好。
现在开始升级吗？升级期间 PelmorScan 将关闭。</translation>
    </message>
    <message>
        <source>start failed!</source>
        <translation>启动失败！</translation>
    </message>
    <message>
        <source>Sure to sign out administrator account?</source>
        <translation>确定要注销管理员账户吗？</translation>
    </message>
    <message>
        <source>The new password could not be stored. The password is unchanged.</source>
        <translation>无法保存新密码，密码未更改。</translation>
    </message>
    <message>
        <source>&lt;p&gt;DriverVer: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;版本：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Vendor: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;厂商：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Pelmor Imaging Ltd.</source>
        <translation>Pelmor影像有限公司</translation>
    </message>
    <message>
        <source>&lt;p&gt;Copyright: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;版权：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All rights reserved by Pelmor Imaging Ltd.</source>
        <translation>Pelmor影像有限公司保留所有权利。</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company website: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司网址：&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company address: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司地址：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>8 Harbour Road, Tavon</source>
        <translation>Tavon市港湾路8号</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company telephone: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司电话：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company GPS: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司位置：&lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Show on the map</source>
        <translation>在地图上查看</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>关于%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Document missing! It would be deleted or renamed.</source>
        <translation>文档缺失！它可能已被删除或重命名。</translation>
    </message>
    <message>
        <source>Insert images</source>
        <translation>插入图像</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close this image?</source>
        <translation>有图像尚未保存。
确定要关闭此图像吗？</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close all images?</source>
        <translation>有图像尚未保存。
确定要关闭所有图像吗？</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>以下文件无法删除：
%1</translation>
    </message>
    <message>
        <source>Automatically save the edited the edited iamge when switching pictures. To cancel, uncheck the menu item: image-&gt; automatically save</source>
        <translation>切换图像时自动保存已编辑的图像。如需取消，请取消勾选菜单项：图像-&gt;自动保存</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>图像已修改，是否保存？</translation>
    </message>
    <message>
        <source>Text recognition could not start: the files of this scan keep their scanned pages</source>
        <translation>文字识别无法启动：本次扫描的文件保留扫描的原始页面</translation>
    </message>
    <message>
        <source>this document will be saved as an image and its text will be lost</source>
        <translation>此文档将保存为图像，其中的文字将会丢失。仍要保存吗？</translation>
    </message>
    <message>
        <source>these documents will be saved as images and their text will be lost: %1</source>
        <translation>以下文档将保存为图像，其中的文字将会丢失：%1
仍要旋转吗？</translation>
    </message>
    <message>
        <source>The help manual could not be opened. It is here:
%1</source>
        <translation>无法打开帮助手册。手册位于：
%1</translation>
    </message>
    <message>
        <source>Checking the files...</source>
        <translation>正在检查文件...</translation>
    </message>
    <message>
        <source>These files cannot be read and were not added:
%1</source>
        <translation>以下文件无法读取，未添加：
%1</translation>
    </message>
    <message>
        <source>Device %1 is offline</source>
        <translation>设备 %1 已离线</translation>
    </message>
    <message>
        <source>The scan was ended by a device error: %1
Pages received: %2</source>
        <translation>扫描因设备错误而结束：%1
已接收页数：%2</translation>
    </message>
    <message>
        <source>The device no longer answers. Scan lets you choose a device again.</source>
        <translation>设备已无响应。再次扫描时可重新选择设备。</translation>
    </message>
</context>
<context>
    <name>MyFileDialog</name>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>The file already exists. Do you want to overwrite it?</source>
        <translation>文件已存在，是否覆盖？</translation>
    </message>
    <message>
        <source>The folder cannot be written to:
%1</source>
        <translation>无法写入该文件夹：
%1</translation>
    </message>
    <message>
        <source>The folder does not exist:
%1</source>
        <translation>文件夹不存在：
%1</translation>
    </message>
</context>
<context>
    <name>NyImgThumb</name>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>file have been loaded</source>
        <translation>文件已加载</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to end?</source>
        <translation>文件已加载，是否移动到末尾？</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to specified location?</source>
        <translation>文件已加载，是否移动到指定位置？</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to end?</source>
        <translation>部分文件已加载，是否移动到末尾？</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to specified location?</source>
        <translation>部分文件已加载，是否移动到指定位置？</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>unsupported file format</source>
        <translation>拖放仅支持 jpg、bmp、png、pnm、tif/tiff、gif、pdf 和 ofd 格式</translation>
    </message>
</context>
<context>
    <name>RemovalReport</name>
    <message>
        <source>... and %1 more</source>
        <translation>……以及另外%1个</translation>
    </message>
    <message>
        <source>These files could not be removed:</source>
        <translation>以下文件无法删除：</translation>
    </message>
    <message>
        <source>These files were not copied (the folder already holds a file of that name, or it could not be written):</source>
        <translation>以下文件未复制（目标文件夹中已有同名文件，或无法写入）：</translation>
    </message>
</context>
<context>
    <name>VersionMessages</name>
    <message>
        <source>Service unavailable: no version server is configured for this installation.</source>
        <translation>服务不可用：本安装未配置版本服务器。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server cannot be reached.</source>
        <translation>服务不可用：无法连接版本服务器。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server did not answer in time.</source>
        <translation>服务不可用：版本服务器响应超时。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s certificate is not trusted.</source>
        <translation>服务不可用：版本服务器的证书不受信任。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server refused the request.</source>
        <translation>服务不可用：版本服务器拒绝了请求。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s address is not a secure (https) one.</source>
        <translation>服务不可用：版本服务器地址不是安全的（https）地址。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s answer cannot be read.</source>
        <translation>服务不可用：无法读取版本服务器的应答。</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_Base</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>伽马校正</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_SideBar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>伽马校正</translation>
    </message>
    <message>
        <source>Enhance Text</source>
        <translation>文字增强</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Widget_StatusBar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>0*0*0</source>
        <translation>0×0×0</translation>
    </message>
    <message>
        <source>page</source>
        <translation>页码</translation>
    </message>
    <message>
        <source>size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>mousePos</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>缩放</translation>
    </message>
</context>
</TS>
