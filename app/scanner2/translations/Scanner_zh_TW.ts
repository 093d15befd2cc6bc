<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DeviceUser</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Scanner not found!</source>
        <translation>未找到掃描器！</translation>
    </message>
    <message>
        <source>Select log file path</source>
        <translation>選擇日誌檔案路徑</translation>
    </message>
    <message>
        <source>text(*.txt)</source>
        <translation>文字檔(*.txt)</translation>
    </message>
</context>
<context>
    <name>Dialog_AbnormalImage</name>
    <message>
        <source>Dialog</source>
        <translation>異常影像</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>保留影像</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄影像</translation>
    </message>
</context>
<context>
    <name>Dialog_Admin</name>
    <message>
        <source>Account sign in</source>
        <translation>使用者登入</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>帳戶：</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理員</translation>
    </message>
    <message>
        <source>password:</source>
        <translation>密碼：</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type password</source>
        <translation>請輸入密碼</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Password incorrect. Please try again.</source>
        <translation>密碼錯誤，請重試。</translation>
    </message>
</context>
<context>
    <name>Dialog_AquireInto</name>
    <message>
        <source>Batch scanning</source>
        <translation>批次掃描</translation>
    </message>
    <message>
        <source>configuration scheme management</source>
        <translation>設定方案管理</translation>
    </message>
    <message>
        <source>existing configuration scheme</source>
        <translation>現有設定方案</translation>
    </message>
    <message>
        <source>found scheme</source>
        <translation>新建方案</translation>
    </message>
    <message>
        <source>change name</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>delete all configurations</source>
        <translation>全部刪除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>還原預設</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>目錄</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>依目前日期使用子資料夾</translation>
    </message>
    <message>
        <source>Use subfolder based on blank pages</source>
        <translation>依空白頁使用子資料夾</translation>
    </message>
    <message>
        <source>Use subfolder based on image color type</source>
        <translation>依影像色彩類型使用子資料夾</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>File name index</source>
        <translation>檔案名稱序號</translation>
    </message>
    <message>
        <source>Start index</source>
        <translation>起始序號</translation>
    </message>
    <message>
        <source>Digit(s)</source>
        <translation>位數</translation>
    </message>
    <message>
        <source>e.g. &apos;DuRidi001&apos;</source>
        <translation>例如：&apos;DuRidi001&apos;</translation>
    </message>
    <message>
        <source>Even and odd pages</source>
        <translation>奇數頁和偶數頁</translation>
    </message>
    <message>
        <source>Odd pages</source>
        <translation>奇數頁</translation>
    </message>
    <message>
        <source>Even pages</source>
        <translation>偶數頁</translation>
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
        <translation>BMP - Windows 點陣圖(*.bmp)</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics(*.png)</source>
        <translation>PNG - 可攜式網路圖形(*.png)</translation>
    </message>
    <message>
        <source>PPM - Portable Pixmap(*.ppm)</source>
        <translation>PPM - 可攜式像素圖(*.ppm)</translation>
    </message>
    <message>
        <source>PGM - Portable Greymap(*.pgm)</source>
        <translation>PGM - 可攜式灰階圖(*.pgm)</translation>
    </message>
    <message>
        <source>PBM - Portable Bitmap(*.pbm)</source>
        <translation>PBM - 可攜式點陣圖(*.pbm)</translation>
    </message>
    <message>
        <source>TIF - TIFF Revision 6(*.tif)</source>
        <translation>TIF - TIFF 修訂版 6(*.tif)</translation>
    </message>
    <message>
        <source>PDF - Portable Document Format(*.pdf)</source>
        <translation>PDF - 可攜式文件格式(*.pdf)</translation>
    </message>
    <message>
        <source>OFD - Open Fixed-layout Document(*.ofd)</source>
        <translation>OFD - 開放版式文件(*.ofd)</translation>
    </message>
    <message>
        <source>GIF - Graphics Interchange Format(*.gif)</source>
        <translation>GIF - 圖形交換格式(*.gif)</translation>
    </message>
    <message>
        <source>Compression option</source>
        <translation>壓縮選項</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF)</source>
        <translation>儲存為多頁檔案 (TIFF/PDF/OFD/GIF)</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>所有頁</translation>
    </message>
    <message>
        <source>User custom pages</source>
        <translation>使用者自訂頁數</translation>
    </message>
    <message>
        <source>Ok and Scan</source>
        <translation>確定並掃描</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The directory cannot be created or written, please choose it again: %1</source>
        <translation>無法建立或寫入該目錄，請重新選擇：%1</translation>
    </message>
    <message>
        <source>The settings of the scheme &quot;%1&quot; have been changed. Save them in the scheme?
No uses them for this scan only.</source>
        <translation>方案「%1」的設定已變更。是否儲存到該方案？
選擇「否」則僅在本次掃描中使用。</translation>
    </message>
    <message>
        <source>The directory must be a full path, please choose it again</source>
        <translation>目錄必須是完整路徑，請重新選擇</translation>
    </message>
    <message>
        <source>The file name cannot be used, please enter a name without \ / : * ? &quot; &lt; &gt; |</source>
        <translation>檔案名稱無法使用，請輸入不含 \ / : * ? &quot; &lt; &gt; | 的名稱</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>瀏覽目錄</translation>
    </message>
    <message>
        <source>The list of configuration schemes is full, please delete a scheme or choose a shorter name</source>
        <translation>設定方案清單已滿，請刪除一個方案或使用較短的名稱</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>預設方案</translation>
    </message>
    <message>
        <source>The configuration scheme already exists</source>
        <translation>設定方案已存在</translation>
    </message>
    <message>
        <source>This name is kept by the program, please choose another name</source>
        <translation>此名稱為程式保留，請換一個名稱</translation>
    </message>
    <message>
        <source>A scheme name cannot contain , [ ] or a line break</source>
        <translation>方案名稱不能包含 , [ ] 或換行</translation>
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
        <translation>快取設定</translation>
    </message>
    <message>
        <source>Cache path:</source>
        <translation>快取路徑：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cache occupied space:</source>
        <translation>快取佔用空間：</translation>
    </message>
    <message>
        <source>Number of files:</source>
        <translation>檔案數量：</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>清除快取</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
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
        <translation>位元組</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>瀏覽目錄</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>directory can not be empty</source>
        <translation>目錄不能為空。</translation>
    </message>
    <message>
        <source>create cachePath failed: </source>
        <translation>建立快取路徑失敗：</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>A scan is running. Clear the cache after it has finished.</source>
        <translation>正在掃描，請在掃描結束後再清除快取。</translation>
    </message>
    <message>
        <source>No cached file is available</source>
        <translation>沒有可清除的快取檔案。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>Main window contains temporary files, clear cache would remove all of them.
 Continue to clear?</source>
        <translation>主視窗中包含暫存檔案，清除快取將刪除所有這些檔案。
 是否繼續清除？</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cache clear failed or incompletely clear.</source>
        <translation>清除快取失敗或未完全清除。</translation>
    </message>
    <message>
        <source>Cache clear successfully.</source>
        <translation>快取清除成功。</translation>
    </message>
</context>
<context>
    <name>Dialog_Export</name>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>頁面範圍</translation>
    </message>
    <message>
        <source>Nominate Pages(example:1,3,6 or 3-6)</source>
        <translation>指定頁碼(例如:1,3,6 或 3-6)</translation>
    </message>
    <message>
        <source>Chosen Pages</source>
        <translation>選取的頁面</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>所有頁面</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>頁碼:</translation>
    </message>
    <message>
        <source>Input is not valid.
Page range will be &apos;Chosen Pages&apos;.</source>
        <translation>輸入無效。
頁面範圍將為「選取的頁面」</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF/RTF)</source>
        <translation>儲存為多頁檔案(TIFF/PDF/OFD/GIF/RTF)</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR類型:</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>壓縮選項</translation>
    </message>
    <message>
        <source>Input is not valid.
Enter pages from 1 to %1.</source>
        <translation>輸入無效。
請輸入 1 到 %1 之間的頁碼。</translation>
    </message>
</context>
<context>
    <name>Dialog_ExportImageFile</name>
    <message>
        <source>Dialog</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止匯出</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>export failed: </source>
        <translation>匯出失敗：</translation>
    </message>
    <message>
        <source>Export stopped: %1 of %2 pages were written.</source>
        <translation>匯出已停止：已寫入 %2 頁中的 %1 頁。</translation>
    </message>
    <message>
        <source>there was no page to export</source>
        <translation>沒有可匯出的頁面</translation>
    </message>
    <message>
        <source>export succeed</source>
        <translation>匯出完成</translation>
    </message>
</context>
<context>
    <name>Dialog_Feedback</name>
    <message>
        <source>feedback:</source>
        <translation>意見反饋：</translation>
    </message>
    <message>
        <source>contact:</source>
        <translation>聯繫方式：</translation>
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
        <translation>意見反饋</translation>
    </message>
    <message>
        <source>Please leave your valuable comments and suggestions (required field).</source>
        <translation>請留下您寶貴的意見和建議（必填）。</translation>
    </message>
    <message>
        <source>Please leave your phone number, QQ or email address (required field).</source>
        <translation>請留下您的電話、QQ或郵箱（必填）。</translation>
    </message>
    <message>
        <source>error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Comments and suggestions cannot be empty.</source>
        <translation>意見和建議不能為空。</translation>
    </message>
    <message>
        <source>The contact information column cannot be empty.</source>
        <translation>聯繫方式不能為空。</translation>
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
        <translation>提交失敗。</translation>
    </message>
</context>
<context>
    <name>Dialog_FullScreen</name>
    <message>
        <source>Full Screen</source>
        <translation>全螢幕顯示</translation>
    </message>
    <message>
        <source>Exit fullscreen</source>
        <translation>按ESC鍵退出全螢幕</translation>
    </message>
</context>
<context>
    <name>Dialog_ImageEditor</name>
    <message>
        <source>Dialog_ImageEditor</source>
        <translation>影像編輯</translation>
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
        <translation>橢圓</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>橢圓</translation>
    </message>
    <message>
        <source>line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>畫筆</translation>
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
        <translation>遮蓋</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>遮蓋</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>color</source>
        <translation>選擇顏色</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>線寬:</translation>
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
        <translation>字級:</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>復原</translation>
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
        <translation>清除全部繪製</translation>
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
        <translation>符合視窗</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>還原</translation>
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
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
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
        <translation>影像資訊</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>影像</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_Adjust</name>
    <message>
        <source>Adjust</source>
        <translation>亮度/對比/伽瑪</translation>
    </message>
    <message>
        <source>Show preview</source>
        <translation>顯示預覽</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>調整前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>調整後</translation>
    </message>
    <message>
        <source>Apply to image</source>
        <translation>套用到影像</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>還原預設值</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_AutoCrop</name>
    <message>
        <source>Dialog</source>
        <translation>裁切/糾偏/去黑邊</translation>
    </message>
    <message>
        <source>Auto crop</source>
        <translation>自動裁切</translation>
    </message>
    <message>
        <source>Auto correct skew</source>
        <translation>糾偏</translation>
    </message>
    <message>
        <source>Fill black frame type</source>
        <translation>黑邊填充方式</translation>
    </message>
    <message>
        <source>Convex polygon</source>
        <translation>凸多邊形</translation>
    </message>
    <message>
        <source>Concave polygon</source>
        <translation>凹多邊形</translation>
    </message>
    <message>
        <source>Auto Color</source>
        <translation>自適應文件背景</translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Advanced parameters</source>
        <translation>進階參數設定</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>閾值</translation>
    </message>
    <message>
        <source>Anti background noise</source>
        <translation>背景抗雜訊</translation>
    </message>
    <message>
        <source>Edge indent</source>
        <translation>邊緣內縮</translation>
    </message>
    <message>
        <source>before</source>
        <translation>處理前</translation>
    </message>
    <message>
        <source>after</source>
        <translation>處理後</translation>
    </message>
    <message>
        <source>Image crop</source>
        <translation>裁切/糾偏/去黑邊</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>還原預設值</translation>
    </message>
</context>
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
    <name>Dialog_InsertIndex</name>
    <message>
        <source>Insert index selection</source>
        <translation>插入位置選擇</translation>
    </message>
    <message>
        <source>Insert location</source>
        <translation>插入位置</translation>
    </message>
    <message>
        <source>Before first page</source>
        <translation>第一頁之前</translation>
    </message>
    <message>
        <source>Before current page</source>
        <translation>目前頁之前</translation>
    </message>
    <message>
        <source>After current page</source>
        <translation>目前頁之後</translation>
    </message>
    <message>
        <source>After last page</source>
        <translation>最後一頁之後</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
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
        <translation>日誌匯出</translation>
    </message>
    <message>
        <source>Directory...</source>
        <translation>目錄...</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>檔案類型：</translation>
    </message>
    <message>
        <source>All(*.*)</source>
        <translation>所有檔案(*.*)</translation>
    </message>
    <message>
        <source>Image(*.jpg,*.bmp,*.png,*.tif)</source>
        <translation>影像(*.jpg,*.bmp,*.png,*.tif)</translation>
    </message>
    <message>
        <source>PDF(*.pdf)</source>
        <translation>PDF(*.pdf)</translation>
    </message>
    <message>
        <source>Text(*.txt)</source>
        <translation>文字(*.txt)</translation>
    </message>
    <message>
        <source>Config(*.ini,*.xml)</source>
        <translation>設定(*.ini,*.xml)</translation>
    </message>
    <message>
        <source>Website(*.html)</source>
        <translation>網頁(*.html)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>匯出...</translation>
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
        <translation>請在清單中選擇檔案。</translation>
    </message>
    <message>
        <source>Choose saving path</source>
        <translation>選擇儲存路徑</translation>
    </message>
    <message>
        <source>Log files export finished.</source>
        <translation>日誌檔案匯出完成。</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>All log files will be cleared.
Continue to clear?</source>
        <translation>將清除所有日誌檔案。
是否繼續清除？</translation>
    </message>
    <message>
        <source>All log files cleared.</source>
        <translation>所有日誌檔案已清除。</translation>
    </message>
    <message>
        <source>Some log files were not cleared.</source>
        <translation>部分日誌檔案未能清除。</translation>
    </message>
</context>
<context>
    <name>Dialog_MoveTo</name>
    <message>
        <source>move to</source>
        <translation>移動到</translation>
    </message>
    <message>
        <source>target index: </source>
        <translation>目標位置：</translation>
    </message>
</context>
<context>
    <name>Dialog_MultiRotate</name>
    <message>
        <source>Multiple rotation</source>
        <translation>批次旋轉</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>向右旋轉90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>旋轉180°</translation>
    </message>
    <message>
        <source>-90°</source>
        <translation>向左旋轉90°</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>頁面</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>目前頁</translation>
    </message>
    <message>
        <source>Selected pages</source>
        <translation>選取的頁</translation>
    </message>
    <message>
        <source>All odd pages</source>
        <translation>所有奇數頁</translation>
    </message>
    <message>
        <source>All even pages</source>
        <translation>所有偶數頁</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>所有頁</translation>
    </message>
    <message>
        <source>Attentions:
This operation will NOT rotate the files that may contain multiple pages, such as .pdf, .tif, etc.</source>
        <translation>注意：
此操作不會旋轉可能包含多頁的檔案，例如 .pdf、.tif 等。</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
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
        <translation>批次旋轉</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止旋轉</translation>
    </message>
    <message>
        <source>multirotate operation failed: </source>
        <translation>批次旋轉失敗：</translation>
    </message>
    <message>
        <source>Rotation stopped: %1 of %2 files were handled.</source>
        <translation>旋轉已停止：已處理 %2 個檔案中的 %1 個。</translation>
    </message>
    <message>
        <source>Files turned: %1 of %2</source>
        <translation>已旋轉的檔案：%2 個中的 %1 個</translation>
    </message>
    <message>
        <source>Not turned, as only files of one page are turned: %1</source>
        <translation>未旋轉（僅旋轉單頁檔案）：%1</translation>
    </message>
    <message>
        <source>Kept as they are, as answered: %1</source>
        <translation>依您的回答保持原樣：%1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 及另外 %2 個</translation>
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
        <translation>跳至...</translation>
    </message>
    <message>
        <source>pageIndex:</source>
        <translation>頁碼：</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>確定</translation>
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
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>Old password:</source>
        <translation>舊密碼：</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>新密碼：</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>確認新密碼：</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.
Password length should between 8-20 charactors.</source>
        <translation>密碼只能使用數字、英文字母和特殊字元。
密碼長度應為8-20個字元。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type old password</source>
        <translation>請輸入舊密碼</translation>
    </message>
    <message>
        <source>Type new password</source>
        <translation>請輸入新密碼</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>請再次輸入新密碼</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.</source>
        <translation>密碼只能使用數字、英文字母和特殊字元。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Old password incorrect.
Please try again.</source>
        <translation>舊密碼錯誤。
請重試。</translation>
    </message>
    <message>
        <source>New password and confirm password are not matched.
Please make sure the two passwords are the same.</source>
        <translation>新密碼與確認密碼不一致。
請確保兩次輸入的密碼相同。</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveAs</name>
    <message>
        <source>Save As</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>壓縮選項</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>使用以目前日期命名的子資料夾</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR類型:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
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
        <translation>儲存，不再提示</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>影像已修改，是否儲存？</translation>
    </message>
</context>
<context>
    <name>Dialog_WaitingOcr</name>
    <message>
        <source>Processing ocr...</source>
        <translation>正在進行OCR處理...</translation>
    </message>
    <message>
        <source>Ocr in progress, please wait...</source>
        <translation>正在進行OCR辨識，請稍候...</translation>
    </message>
</context>
<context>
    <name>Dialog_WriteSettings</name>
    <message>
        <source>Write Settings</source>
        <translation>寫入設定</translation>
    </message>
    <message>
        <source>Compression for black&amp;white picture</source>
        <translation>黑白影像</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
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
        <translation>彩色影像</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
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
        <translation>正在下載安裝包...</translation>
    </message>
</context>
<context>
    <name>Dialog_upgrade</name>
    <message>
        <source>detect result. versionNum:</source>
        <translation>檢測結果。版本號：</translation>
    </message>
    <message>
        <source>upgrade the latest version</source>
        <translation>升級到最新版本</translation>
    </message>
    <message>
        <source>upgrade online</source>
        <translation>線上升級</translation>
    </message>
    <message>
        <source>Discover the new version : </source>
        <translation>發現新版本：</translation>
    </message>
    <message>
        <source> ,the current version is : </source>
        <translation>，目前版本：</translation>
    </message>
    <message>
        <source>upgrade contents: 
</source>
        <translation>升級內容：
</translation>
    </message>
    <message>
        <source>The current version is the latest!  The current version number is : </source>
        <translation>目前已是最新版本！  目前版本號：</translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>SongTi</source>
        <translation>新細明體</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>主視窗</translation>
    </message>
    <message>
        <source>menu_file</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>menu_scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>menu_view</source>
        <translation>檢視</translation>
    </message>
    <message>
        <source>menu_Auto_Image_Size</source>
        <translation>自動影像大小</translation>
    </message>
    <message>
        <source>menu_page</source>
        <translation>頁面</translation>
    </message>
    <message>
        <source>menu_multiPages</source>
        <translation>多頁</translation>
    </message>
    <message>
        <source>menu_image</source>
        <translation>影像</translation>
    </message>
    <message>
        <source>menuRotate</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>menu_user</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>menu_language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>menu_info</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>工具列</translation>
    </message>
    <message>
        <source>act_open</source>
        <translation>開啟...</translation>
    </message>
    <message>
        <source>act_insert</source>
        <translation>插入本機檔案...</translation>
    </message>
    <message>
        <source>act_save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>act_saveAs</source>
        <translation>另存新檔...</translation>
    </message>
    <message>
        <source>act_Export</source>
        <translation>匯出...</translation>
    </message>
    <message>
        <source>act_closeFile</source>
        <translation>關閉所選項目</translation>
    </message>
    <message>
        <source>act_closeAll</source>
        <translation>關閉所有項目</translation>
    </message>
    <message>
        <source>act_imageInfo</source>
        <translation>影像資訊...</translation>
    </message>
    <message>
        <source>act_exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>act_scannerSettings</source>
        <translation>掃描設定</translation>
    </message>
    <message>
        <source>act_acquire</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>act_acquireSingle</source>
        <translation>單頁掃描</translation>
    </message>
    <message>
        <source>act_acquireInto</source>
        <translation>掃描到...</translation>
    </message>
    <message>
        <source>act_fullscreen</source>
        <translation>全螢幕顯示</translation>
    </message>
    <message>
        <source>act_fitWindowSize</source>
        <translation>符合視窗大小</translation>
    </message>
    <message>
        <source>act_fitWindowWidth</source>
        <translation>符合視窗寬度</translation>
    </message>
    <message>
        <source>act_realSize</source>
        <translation>實際大小</translation>
    </message>
    <message>
        <source>act_zoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>act_zoomOut</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>act_toolBar</source>
        <translation>工具列</translation>
    </message>
    <message>
        <source>act_statusBar</source>
        <translation>狀態列</translation>
    </message>
    <message>
        <source>act_thumbnailBar</source>
        <translation>縮圖列</translation>
    </message>
    <message>
        <source>act_colorInfo</source>
        <translation>色彩資訊</translation>
    </message>
    <message>
        <source>act_previous</source>
        <translation>上一個</translation>
    </message>
    <message>
        <source>act_next</source>
        <translation>下一個</translation>
    </message>
    <message>
        <source>act_first</source>
        <translation>第一個</translation>
    </message>
    <message>
        <source>act_last</source>
        <translation>最後一個</translation>
    </message>
    <message>
        <source>act_openPageNum</source>
        <translation>跳至...</translation>
    </message>
    <message>
        <source>act_previousPage</source>
        <translation>上一頁</translation>
    </message>
    <message>
        <source>act_nextPage</source>
        <translation>下一頁</translation>
    </message>
    <message>
        <source>act_firstPage</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>act_lastPage</source>
        <translation>末頁</translation>
    </message>
    <message>
        <source>act_adjust</source>
        <translation>亮度/對比/伽瑪...</translation>
    </message>
    <message>
        <source>act_90Left</source>
        <translation>向左旋轉90度</translation>
    </message>
    <message>
        <source>act_90Right</source>
        <translation>向右旋轉90度</translation>
    </message>
    <message>
        <source>act_180</source>
        <translation>旋轉180度</translation>
    </message>
    <message>
        <source>act_multiRotate</source>
        <translation>多頁旋轉...</translation>
    </message>
    <message>
        <source>act_autoCrop</source>
        <translation>裁切/糾偏/去黑框...</translation>
    </message>
    <message>
        <source>act_signIn</source>
        <translation>登入...</translation>
    </message>
    <message>
        <source>act_passwordChange</source>
        <translation>變更密碼...</translation>
    </message>
    <message>
        <source>act_signOut</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>act_log</source>
        <translation>日誌管理...</translation>
    </message>
    <message>
        <source>act_clrCache</source>
        <translation>快取設定...</translation>
    </message>
    <message>
        <source>act_consume</source>
        <translation>耗材狀態...</translation>
    </message>
    <message>
        <source>act_help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>act_about</source>
        <translation>關於...</translation>
    </message>
    <message>
        <source>act_insertFromScanner</source>
        <translation>從掃描插入...</translation>
    </message>
    <message>
        <source>act_clearRoller</source>
        <translation>清除滾輪計數</translation>
    </message>
    <message>
        <source>act_imageEdit</source>
        <translation>影像編輯...</translation>
    </message>
    <message>
        <source>act_sortPages</source>
        <translation>書本排序</translation>
    </message>
    <message>
        <source>act_autoSave</source>
        <translation>自動儲存</translation>
    </message>
    <message>
        <source>act_update</source>
        <translation>檢查更新...</translation>
    </message>
    <message>
        <source>act_feedback</source>
        <translation>意見回饋...</translation>
    </message>
    <message>
        <source>act_device_log</source>
        <translation>匯出裝置日誌...</translation>
    </message>
    <message>
        <source>act_driver_log</source>
        <translation>匯出驅動程式日誌...</translation>
    </message>
    <message>
        <source>act_deleteFile</source>
        <translation>刪除所選項目</translation>
    </message>
    <message>
        <source>act_enhanceText</source>
        <translation>文字增強</translation>
    </message>
    <message>
        <source>act_selectDevice</source>
        <translation>選擇裝置來源...</translation>
    </message>
    <message>
        <source>PelmorScan</source>
        <translation>PELMOR掃描軟體</translation>
    </message>
    <message>
        <source>Please go to &apos;Menu Bar -&gt;Scan&apos; to select a device</source>
        <translation>請到選單列「掃描-&gt;選擇裝置來源...」選擇裝置</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>多欄顯示</translation>
    </message>
    <message>
        <source>Move To...</source>
        <translation>移動到...</translation>
    </message>
    <message>
        <source>Insert files</source>
        <translation>插入檔案</translation>
    </message>
    <message>
        <source>auto save</source>
        <translation>自動儲存</translation>
    </message>
    <message>
        <source>when switching pictures, save the edited pictures directly without reminding</source>
        <translation>切換圖片時，直接儲存已編輯的圖片，不再提醒</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Device is Running!
Please finish scanning first.</source>
        <translation>裝置正在執行！
請先完成掃描。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close?</source>
        <translation>有圖片尚未儲存。
確定要關閉嗎？</translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation>確定要關閉嗎？</translation>
    </message>
    <message>
        <source>Device %1 is open</source>
        <translation>裝置 %1 已開啟</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Device is offline</source>
        <translation>裝置已離線</translation>
    </message>
    <message>
        <source>No scanner was found. Scanner backends are looked for in the backend list %1. A program installed under a prefix other than /usr needs SANE_CONFIG_DIR=&lt;prefix&gt;/etc/sane.d.</source>
        <translation>未找到掃描器。
掃描器後端在後端清單 %1 中尋找。
安裝在 /usr 以外前綴下的程式需要設定 SANE_CONFIG_DIR=&lt;前綴&gt;/etc/sane.d。</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>開啟失敗</translation>
    </message>
    <message>
        <source>The Device has reached roller life</source>
        <translation>裝置已達到滾輪壽命，請訂購新的滾輪。</translation>
    </message>
    <message>
        <source>confirm operation</source>
        <translation>確認操作</translation>
    </message>
    <message>
        <source>are you sure to clear the roller count?</source>
        <translation>確定要清除滾輪計數嗎？</translation>
    </message>
    <message>
        <source>Roller scanned count has been set to 0.</source>
        <translation>滾輪掃描計數已歸零。</translation>
    </message>
    <message>
        <source>Roller scanned count reset failed.</source>
        <translation>滾輪掃描計數歸零失敗。</translation>
    </message>
    <message>
        <source>The device does not support this operation</source>
        <translation>裝置不支援此操作</translation>
    </message>
    <message>
        <source>The language switch is successful and takes effect the next time the software is started!</source>
        <translation>語言切換成功，下次啟動軟體時生效！</translation>
    </message>
    <message>
        <source>The language could not be stored; the next start keeps the language chosen before.</source>
        <translation>無法儲存語言設定，下次啟動仍使用先前選擇的語言。</translation>
    </message>
    <message>
        <source>toolBar displayed</source>
        <translation>顯示工具列</translation>
    </message>
    <message>
        <source>toolBar hidden</source>
        <translation>隱藏工具列</translation>
    </message>
    <message>
        <source>statusBar displayed</source>
        <translation>顯示狀態列</translation>
    </message>
    <message>
        <source>statusBar hidden</source>
        <translation>隱藏狀態列</translation>
    </message>
    <message>
        <source>thumbnailBar enabled</source>
        <translation>顯示縮圖列</translation>
    </message>
    <message>
        <source>thumbnailBar hidden</source>
        <translation>隱藏縮圖列</translation>
    </message>
    <message>
        <source>colorInfo enabled</source>
        <translation>啟用色彩資訊</translation>
    </message>
    <message>
        <source>colorInfo disenabled</source>
        <translation>停用色彩資訊</translation>
    </message>
    <message>
        <source>This scan is complete. Do you want to continue scanning?</source>
        <translation>本次掃描已完成，是否繼續掃描？</translation>
    </message>
    <message>
        <source>error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>file lost, remove it?</source>
        <translation>檔案遺失，是否移除？</translation>
    </message>
    <message>
        <source>Page %1 of %2 could not be read</source>
        <translation>無法讀取 %2 的第 %1 頁</translation>
    </message>
    <message>
        <source>This page could not be read.</source>
        <translation>無法讀取此頁。</translation>
    </message>
    <message>
        <source>cache path folder limit:%1</source>
        <translation>無法存取目前路徑：%1
請在[使用者]選單中登入管理員帳戶，並在[快取設定]中變更快取路徑。</translation>
    </message>
    <message>
        <source>Detected that there is less than 1GB of disk space. Do you want to continue?</source>
        <translation>偵測到磁碟空間不足1GB，是否繼續？</translation>
    </message>
    <message>
        <source>Question</source>
        <comment>clear the list</comment>
        <translation>詢問</translation>
    </message>
    <message>
        <source>Already exist images in image list.
Do you want to clear?</source>
        <translation>影像清單中已存在影像。
是否清空？</translation>
    </message>
    <message>
        <source>Clear, then start scan</source>
        <translation>清空並開始掃描</translation>
    </message>
    <message>
        <source>Do NOT clear, then start scan</source>
        <translation>不清空並開始掃描</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>預設方案</translation>
    </message>
    <message>
        <source>binary</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>gray</source>
        <translation>256級灰階</translation>
    </message>
    <message>
        <source>rgb</source>
        <translation>24位元彩色</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>開啟影像</translation>
    </message>
    <message>
        <source>Are you sure to delete selected file?</source>
        <translation>確定要徹底刪除所選檔案嗎？</translation>
    </message>
    <message>
        <source>aquireinto folder limit:%1</source>
        <translation>無法存取目前路徑：%1
請在[掃描到]中變更路徑。</translation>
    </message>
    <message>
        <source>Scanned pages that could not be written: %1</source>
        <translation>未能寫入的掃描頁數：%1</translation>
    </message>
    <message>
        <source>Pages that could not be written to %1: %2. They are kept in the page cache: %3</source>
        <translation>未能寫入 %1 的頁數：%2。這些頁面保存在頁面快取中：%3</translation>
    </message>
    <message>
        <source>The scan has ended, but not every page reached its destination. Do you want to continue scanning?</source>
        <translation>本次掃描已結束，但並非所有頁面都已寫入目標位置。是否繼續掃描？</translation>
    </message>
    <message>
        <source>Please select at least one picture before export</source>
        <translation>匯出前請至少選擇一張圖片</translation>
    </message>
    <message>
        <source>find savePath in thumbnail</source>
        <translation>影像名稱已存在於清單中</translation>
    </message>
    <message>
        <source>%1 of the files to be written already exist, the first of them:
%2
Do you want to overwrite them?</source>
        <translation>要寫入的檔案中有 %1 個已存在，第一個是：
%2
是否覆寫它們？</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>Insufficient access rights</source>
        <translation>檔案存取權限不足</translation>
    </message>
    <message>
        <source>File does not exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>Failed to load dynamic library</source>
        <translation>載入動態程式庫失敗</translation>
    </message>
    <message>
        <source>File data error</source>
        <translation>檔案資料錯誤</translation>
    </message>
    <message>
        <source>Image format processing error</source>
        <translation>影像格式處理錯誤</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>不支援的影像格式</translation>
    </message>
    <message>
        <source>Image too large</source>
        <translation>影像過大</translation>
    </message>
    <message>
        <source>Failed to write the file (disk full or I/O error)</source>
        <translation>寫入檔案失敗(磁碟已滿或讀寫錯誤)</translation>
    </message>
    <message>
        <source>Failed to read the file</source>
        <translation>讀取檔案失敗</translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>影像處理失敗</translation>
    </message>
    <message>
        <source>Ocr init failed</source>
        <translation>OCR初始化錯誤</translation>
    </message>
    <message>
        <source>Ocr failed</source>
        <translation>OCR失敗</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>enabling automatic saving</source>
        <translation>已啟用自動儲存</translation>
    </message>
    <message>
        <source>cancel auto save</source>
        <translation>已取消自動儲存</translation>
    </message>
    <message>
        <source>save image doc failed: </source>
        <translation>儲存影像失敗：</translation>
    </message>
    <message>
        <source>save succeed</source>
        <translation>儲存成功</translation>
    </message>
    <message>
        <source>auto crop failed: </source>
        <translation>自動裁切失敗：</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>檔案路徑</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>檔案大小</translation>
    </message>
    <message>
        <source>Creation date/time</source>
        <translation>建立時間</translation>
    </message>
    <message>
        <source>Modified date/time</source>
        <translation>修改時間</translation>
    </message>
    <message>
        <source>Accessed date/time</source>
        <translation>存取時間</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支援</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰階</translation>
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
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>depth</source>
        <translation>位元深度</translation>
    </message>
    <message>
        <source>Color model</source>
        <translation>色彩模式</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>列印尺寸</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>影格</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Other versions not available</source>
        <translation>沒有其他可用版本</translation>
    </message>
    <message>
        <source>The version server names no package for version %1.</source>
        <translation>版本伺服器沒有提供版本 %1 的安裝包。</translation>
    </message>
    <message>
        <source>The folder for the upgrade package cannot be prepared:
%1</source>
        <translation>無法準備升級包的資料夾：
%1</translation>
    </message>
    <message>
        <source>The downloaded package does not match its checksum and was deleted.</source>
        <translation>下載的安裝包與其校驗值不符，已被刪除。</translation>
    </message>
    <message>
        <source>The upgrade package could not be downloaded.</source>
        <translation>無法下載升級包。</translation>
    </message>
    <message>
        <source>The upgrade package is ready.
Start the upgrade now? PelmorScan closes while the upgrade runs.</source>
        <translation>升級包已準備好。
現在開始升級嗎？升級期間 PelmorScan 將關閉。</translation>
    </message>
    <message>
        <source>start failed!</source>
        <translation>啟動失敗！</translation>
    </message>
    <message>
        <source>Sure to sign out administrator account?</source>
        <translation>確定要登出管理員帳戶嗎？</translation>
    </message>
    <message>
        <source>The new password could not be stored. The password is unchanged.</source>
        <translation>無法儲存新密碼，密碼未變更。</translation>
    </message>
    <message>
        <source>&lt;p&gt;DriverVer: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;版本：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Vendor: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;廠商：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Pelmor Imaging Ltd.</source>
        <translation>Pelmor影像有限公司</translation>
    </message>
    <message>
        <source>&lt;p&gt;Copyright: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;版權：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All rights reserved by Pelmor Imaging Ltd.</source>
        <translation>Pelmor影像有限公司保留所有權利。</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company website: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司網址：&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company address: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司地址：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>8 Harbour Road, Tavon</source>
        <translation>Tavon市港灣路8號</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company telephone: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司電話：%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company GPS: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;公司位置：&lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Show on the map</source>
        <translation>在地圖上檢視</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>關於%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Document missing! It would be deleted or renamed.</source>
        <translation>文件遺失！它可能已被刪除或重新命名。</translation>
    </message>
    <message>
        <source>Insert images</source>
        <translation>插入影像</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close this image?</source>
        <translation>有影像尚未儲存。
確定要關閉此影像嗎？</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close all images?</source>
        <translation>有影像尚未儲存。
確定要關閉所有影像嗎？</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>以下檔案無法刪除：
%1</translation>
    </message>
    <message>
        <source>Automatically save the edited the edited iamge when switching pictures. To cancel, uncheck the menu item: image-&gt; automatically save</source>
        <translation>切換影像時自動儲存已編輯的影像。如需取消，請取消勾選選單項：影像-&gt;自動儲存</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>影像已修改，是否儲存？</translation>
    </message>
    <message>
        <source>Text recognition could not start: the files of this scan keep their scanned pages</source>
        <translation>文字辨識無法啟動：本次掃描的檔案保留掃描的原始頁面</translation>
    </message>
    <message>
        <source>this document will be saved as an image and its text will be lost</source>
        <translation>此文件將儲存為影像，其中的文字將會遺失。仍要儲存嗎？</translation>
    </message>
    <message>
        <source>these documents will be saved as images and their text will be lost: %1</source>
        <translation>以下文件將儲存為影像，其中的文字將會遺失：%1
仍要旋轉嗎？</translation>
    </message>
    <message>
        <source>The help manual could not be opened. It is here:
%1</source>
        <translation>無法開啟說明手冊。手冊位於：
%1</translation>
    </message>
    <message>
        <source>Checking the files...</source>
        <translation>正在檢查檔案...</translation>
    </message>
    <message>
        <source>These files cannot be read and were not added:
%1</source>
        <translation>以下檔案無法讀取，未加入：
%1</translation>
    </message>
    <message>
        <source>Device %1 is offline</source>
        <translation>裝置 %1 已離線</translation>
    </message>
    <message>
        <source>The scan was ended by a device error: %1
Pages received: %2</source>
        <translation>掃描因裝置錯誤而結束：%1
已接收頁數：%2</translation>
    </message>
    <message>
        <source>The device no longer answers. Scan lets you choose a device again.</source>
        <translation>裝置已無回應。再次掃描時可重新選擇裝置。</translation>
    </message>
</context>
<context>
    <name>MyFileDialog</name>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>The file already exists. Do you want to overwrite it?</source>
        <translation>檔案已存在，是否覆寫？</translation>
    </message>
    <message>
        <source>The folder cannot be written to:
%1</source>
        <translation>無法寫入該資料夾：
%1</translation>
    </message>
    <message>
        <source>The folder does not exist:
%1</source>
        <translation>資料夾不存在：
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
        <translation>檔案已載入</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to end?</source>
        <translation>檔案已載入，是否移到結尾？</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to specified location?</source>
        <translation>檔案已載入，是否移到指定位置？</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to end?</source>
        <translation>部分檔案已載入，是否移到結尾？</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to specified location?</source>
        <translation>部分檔案已載入，是否移到指定位置？</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>unsupported file format</source>
        <translation>拖放僅支援 jpg、bmp、png、pnm、tif/tiff、gif、pdf 和 ofd 格式</translation>
    </message>
</context>
<context>
    <name>RemovalReport</name>
    <message>
        <source>... and %1 more</source>
        <translation>……以及另外%1個</translation>
    </message>
    <message>
        <source>These files could not be removed:</source>
        <translation>以下檔案無法刪除：</translation>
    </message>
    <message>
        <source>These files were not copied (the folder already holds a file of that name, or it could not be written):</source>
        <translation>以下檔案未複製（目標資料夾中已有同名檔案，或無法寫入）：</translation>
    </message>
</context>
<context>
    <name>VersionMessages</name>
    <message>
        <source>Service unavailable: no version server is configured for this installation.</source>
        <translation>服務不可用：本安裝未設定版本伺服器。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server cannot be reached.</source>
        <translation>服務不可用：無法連線版本伺服器。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server did not answer in time.</source>
        <translation>服務不可用：版本伺服器回應逾時。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s certificate is not trusted.</source>
        <translation>服務不可用：版本伺服器的憑證不受信任。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server refused the request.</source>
        <translation>服務不可用：版本伺服器拒絕了請求。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s address is not a secure (https) one.</source>
        <translation>服務不可用：版本伺服器位址不是安全的（https）位址。</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s answer cannot be read.</source>
        <translation>服務不可用：無法讀取版本伺服器的回應。</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_Base</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>對比</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>伽瑪校正</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_SideBar</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>對比</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>伽瑪校正</translation>
    </message>
    <message>
        <source>Enhance Text</source>
        <translation>文字增強</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>還原預設值</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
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
        <translation>表單</translation>
    </message>
    <message>
        <source>0*0*0</source>
        <translation>0×0×0</translation>
    </message>
    <message>
        <source>page</source>
        <translation>頁碼</translation>
    </message>
    <message>
        <source>size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>mousePos</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>縮放</translation>
    </message>
</context>
</TS>
