<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DeviceUser</name>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Scanner not found!</source>
        <translation>Scanner not found!</translation>
    </message>
    <message>
        <source>Select log file path</source>
        <translation>Select log file path</translation>
    </message>
    <message>
        <source>text(*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
</context>
<context>
    <name>Dialog_AbnormalImage</name>
    <message>
        <source>Dialog</source>
        <translation>Abnormal image</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserve image</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard image</translation>
    </message>
</context>
<context>
    <name>Dialog_Admin</name>
    <message>
        <source>Account sign in</source>
        <translation>User login</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Type password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Password incorrect. Please try again.</source>
        <translation>Password incorrect. Please try again.</translation>
    </message>
</context>
<context>
    <name>Dialog_AquireInto</name>
    <message>
        <source>Batch scanning</source>
        <translation>Batch scan</translation>
    </message>
    <message>
        <source>configuration scheme management</source>
        <translation>Configuration plan management</translation>
    </message>
    <message>
        <source>existing configuration scheme</source>
        <translation>Existing configuration scheme</translation>
    </message>
    <message>
        <source>found scheme</source>
        <translation>New scheme</translation>
    </message>
    <message>
        <source>change name</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>delete all configurations</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directory</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>Use subfolder based on current date</translation>
    </message>
    <message>
        <source>Use subfolder based on blank pages</source>
        <translation>Use subfolder based on blank pages</translation>
    </message>
    <message>
        <source>Use subfolder based on image color type</source>
        <translation>Use subfolder based on image color type</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>File name index</source>
        <translation>File name index</translation>
    </message>
    <message>
        <source>Start index</source>
        <translation>Start index</translation>
    </message>
    <message>
        <source>Digit(s)</source>
        <translation>Digit(s)</translation>
    </message>
    <message>
        <source>e.g. &apos;DuRidi001&apos;</source>
        <translation>e.g. &apos;DuRidi001&apos;</translation>
    </message>
    <message>
        <source>Even and odd pages</source>
        <translation>Even and odd pages</translation>
    </message>
    <message>
        <source>Odd pages</source>
        <translation>Odd pages</translation>
    </message>
    <message>
        <source>Even pages</source>
        <translation>Even pages</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>JPG - JPG / JFIF(*.jpg)</source>
        <translation>JPG - JPG / JFIF(*.jpg)</translation>
    </message>
    <message>
        <source>BMP - Windows Bitmap(*.bmp)</source>
        <translation>BMP - Windows Bitmap(*.bmp)</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics(*.png)</source>
        <translation>PNG - Portable Network Graphics(*.png)</translation>
    </message>
    <message>
        <source>PPM - Portable Pixmap(*.ppm)</source>
        <translation>PPM - Portable Pixmap(*.ppm)</translation>
    </message>
    <message>
        <source>PGM - Portable Greymap(*.pgm)</source>
        <translation>PGM - Portable Greymap(*.pgm)</translation>
    </message>
    <message>
        <source>PBM - Portable Bitmap(*.pbm)</source>
        <translation>PBM - Portable Bitmap(*.pbm)</translation>
    </message>
    <message>
        <source>TIF - TIFF Revision 6(*.tif)</source>
        <translation>TIF - TIFF Revision 6(*.tif)</translation>
    </message>
    <message>
        <source>PDF - Portable Document Format(*.pdf)</source>
        <translation>PDF - Portable Document Format(*.pdf)</translation>
    </message>
    <message>
        <source>OFD - Open Fixed-layout Document(*.ofd)</source>
        <translation>OFD - Open Fixed-layout Document(*.ofd)</translation>
    </message>
    <message>
        <source>GIF - Graphics Interchange Format(*.gif)</source>
        <translation>GIF - Graphics Interchange Format(*.gif)</translation>
    </message>
    <message>
        <source>Compression option</source>
        <translation>Compression option</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF)</source>
        <translation>Save as multipages (TIFF/PDF/OFD/GIF)</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>User custom pages</source>
        <translation>User custom pages</translation>
    </message>
    <message>
        <source>Ok and Scan</source>
        <translation>OK and Scan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The directory cannot be created or written, please choose it again: %1</source>
        <translation>The directory cannot be created or written, please choose it again: %1</translation>
    </message>
    <message>
        <source>The settings of the scheme &quot;%1&quot; have been changed. Save them in the scheme?
No uses them for this scan only.</source>
        <translation>The settings of the scheme &quot;%1&quot; have been changed. Save them in the scheme?
No uses them for this scan only.</translation>
    </message>
    <message>
        <source>The directory must be a full path, please choose it again</source>
        <translation>The directory must be a full path, please choose it again</translation>
    </message>
    <message>
        <source>The file name cannot be used, please enter a name without \ / : * ? &quot; &lt; &gt; |</source>
        <translation>The file name cannot be used, please enter a name without \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>Folder path</translation>
    </message>
    <message>
        <source>The list of configuration schemes is full, please delete a scheme or choose a shorter name</source>
        <translation>The list of configuration schemes is full, please delete a scheme or choose a shorter name</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>Default scheme</translation>
    </message>
    <message>
        <source>The configuration scheme already exists</source>
        <translation>The configuration scheme already exists</translation>
    </message>
    <message>
        <source>This name is kept by the program, please choose another name</source>
        <translation>This name is reserved by the program, please choose another name</translation>
    </message>
    <message>
        <source>A scheme name cannot contain , [ ] or a line break</source>
        <translation>A scheme name cannot contain , [ ] or a line break</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>e.g. &apos;%1%2&apos;</source>
        <translation>e.g. &apos;%1%2&apos;</translation>
    </message>
</context>
<context>
    <name>Dialog_ClrCache</name>
    <message>
        <source>Dialog</source>
        <translation>Cache settings</translation>
    </message>
    <message>
        <source>Cache path:</source>
        <translation>Cache path:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cache occupied space:</source>
        <translation>Space used by the cache:</translation>
    </message>
    <message>
        <source>Number of files:</source>
        <translation>Number of files:</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>Clear cache</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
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
        <translation>Byte</translation>
    </message>
    <message>
        <source>Browse directory</source>
        <translation>Browse directory</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>directory can not be empty</source>
        <translation>The directory cannot be empty.</translation>
    </message>
    <message>
        <source>create cachePath failed: </source>
        <translation>Failed to create the cache path: </translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>A scan is running. Clear the cache after it has finished.</source>
        <translation>A scan is running. Clear the cache after it has finished.</translation>
    </message>
    <message>
        <source>No cached file is available</source>
        <translation>No cached file is available.</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Main window contains temporary files, clear cache would remove all of them.
 Continue to clear?</source>
        <translation>Main window contains temporary files, clear cache would remove all of them.
 Continue to clear?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Cache clear failed or incompletely clear.</source>
        <translation>Clearing the cache failed or was incomplete.</translation>
    </message>
    <message>
        <source>Cache clear successfully.</source>
        <translation>Cache cleared successfully.</translation>
    </message>
</context>
<context>
    <name>Dialog_Export</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>Page range</translation>
    </message>
    <message>
        <source>Nominate Pages(example:1,3,6 or 3-6)</source>
        <translation>Specific page number (For example:1,3,6 or 3-6)</translation>
    </message>
    <message>
        <source>Chosen Pages</source>
        <translation>Selected pages</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Page number:</translation>
    </message>
    <message>
        <source>Input is not valid.
Page range will be &apos;Chosen Pages&apos;.</source>
        <translation>Input invalid.
The page range will be “selected pages”</translation>
    </message>
    <message>
        <source>Save as multipages (TIFF/PDF/OFD/GIF/RTF)</source>
        <translation>Save as multi-page file (TIFF/PDF/OFD/GIF/RTF)</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR type:</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>Compression options</translation>
    </message>
    <message>
        <source>Input is not valid.
Enter pages from 1 to %1.</source>
        <translation>Input invalid.
Enter page numbers from 1 to %1.</translation>
    </message>
</context>
<context>
    <name>Dialog_ExportImageFile</name>
    <message>
        <source>Dialog</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop exporting</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>export failed: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <source>Export stopped: %1 of %2 pages were written.</source>
        <translation>Export stopped: %1 of %2 pages were written.</translation>
    </message>
    <message>
        <source>there was no page to export</source>
        <translation>There was no page to export</translation>
    </message>
    <message>
        <source>export succeed</source>
        <translation>Export completed</translation>
    </message>
</context>
<context>
    <name>Dialog_Feedback</name>
    <message>
        <source>feedback:</source>
        <translation>Feedback:</translation>
    </message>
    <message>
        <source>contact:</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>feedback</source>
        <translation>Opinions and feedback</translation>
    </message>
    <message>
        <source>Please leave your valuable comments and suggestions (required field).</source>
        <translation>Please leave your valuable comments and suggestions (required field).</translation>
    </message>
    <message>
        <source>Please leave your phone number, QQ or email address (required field).</source>
        <translation>Please leave your phone number, QQ or email address (required field).</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Comments and suggestions cannot be empty.</source>
        <translation>Comments and suggestions cannot be empty.</translation>
    </message>
    <message>
        <source>The contact information column cannot be empty.</source>
        <translation>The contact information column cannot be empty.</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>submit succeed.</source>
        <translation>Submitted.</translation>
    </message>
    <message>
        <source>submit failed.</source>
        <translation>Submission failed.</translation>
    </message>
</context>
<context>
    <name>Dialog_FullScreen</name>
    <message>
        <source>Full Screen</source>
        <translation>Fullscreen display</translation>
    </message>
    <message>
        <source>Exit fullscreen</source>
        <translation>Press ESC to exit full screen</translation>
    </message>
</context>
<context>
    <name>Dialog_ImageEditor</name>
    <message>
        <source>Dialog_ImageEditor</source>
        <translation>Image edit</translation>
    </message>
    <message>
        <source>rect</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Rect</source>
        <translation>Rect</translation>
    </message>
    <message>
        <source>ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>arrow</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>color</source>
        <translation>Choose a color</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Line width:</translation>
    </message>
    <message>
        <source>1 pix</source>
        <translation>1 pix</translation>
    </message>
    <message>
        <source>3 pix</source>
        <translation>3 pix</translation>
    </message>
    <message>
        <source>5 pix</source>
        <translation>5 pix</translation>
    </message>
    <message>
        <source>8 pix</source>
        <translation>8 pix</translation>
    </message>
    <message>
        <source>TextSize</source>
        <translation>Text size:</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Clear all drawings</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>zoomin</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomin</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>fit</source>
        <translation>Fit to the window</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Restore</translation>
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
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_ImageInfo</name>
    <message>
        <source>Image information</source>
        <translation>Image information</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_Adjust</name>
    <message>
        <source>Adjust</source>
        <translation>Brightness/ contrast/ gamma</translation>
    </message>
    <message>
        <source>Show preview</source>
        <translation>Show thumbnails</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Apply to image</source>
        <translation>Apply to image</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>Restore defaults</translation>
    </message>
</context>
<context>
    <name>Dialog_ImgProc_AutoCrop</name>
    <message>
        <source>Dialog</source>
        <translation>Crop/ Deskew/ Remove black box</translation>
    </message>
    <message>
        <source>Auto crop</source>
        <translation>Auto crop</translation>
    </message>
    <message>
        <source>Auto correct skew</source>
        <translation>Skew correction</translation>
    </message>
    <message>
        <source>Fill black frame type</source>
        <translation>Background filling method</translation>
    </message>
    <message>
        <source>Convex polygon</source>
        <translation>Convex polygon</translation>
    </message>
    <message>
        <source>Concave polygon</source>
        <translation>Concave polygon</translation>
    </message>
    <message>
        <source>Auto Color</source>
        <translation>Adaptive document background</translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Advanced parameters</source>
        <translation>Advanced parameter settings</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Anti background noise</source>
        <translation>Background anti-noise</translation>
    </message>
    <message>
        <source>Edge indent</source>
        <translation>Edge indent</translation>
    </message>
    <message>
        <source>before</source>
        <translation>Before processing</translation>
    </message>
    <message>
        <source>after</source>
        <translation>After processing</translation>
    </message>
    <message>
        <source>Image crop</source>
        <translation>Crop/ Deskew/ Remove black box</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>restore default</source>
        <translation>Restore defaults</translation>
    </message>
</context>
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
    <name>Dialog_InsertIndex</name>
    <message>
        <source>Insert index selection</source>
        <translation>Insert selected items</translation>
    </message>
    <message>
        <source>Insert location</source>
        <translation>Insert position</translation>
    </message>
    <message>
        <source>Before first page</source>
        <translation>Before the first page</translation>
    </message>
    <message>
        <source>Before current page</source>
        <translation>Before current page</translation>
    </message>
    <message>
        <source>After current page</source>
        <translation>After current page</translation>
    </message>
    <message>
        <source>After last page</source>
        <translation>After the last page</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_LogManager</name>
    <message>
        <source>Dialog</source>
        <translation>Log export</translation>
    </message>
    <message>
        <source>Directory...</source>
        <translation>Directory...</translation>
    </message>
    <message>
        <source>File Type:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>All(*.*)</source>
        <translation>All(*.*)</translation>
    </message>
    <message>
        <source>Image(*.jpg,*.bmp,*.png,*.tif)</source>
        <translation>Image(*.jpg,*.bmp,*.png,*.tif)</translation>
    </message>
    <message>
        <source>PDF(*.pdf)</source>
        <translation>PDF(*.pdf)</translation>
    </message>
    <message>
        <source>Text(*.txt)</source>
        <translation>Text(*.txt)</translation>
    </message>
    <message>
        <source>Config(*.ini,*.xml)</source>
        <translation>Config(*.ini,*.xml)</translation>
    </message>
    <message>
        <source>Website(*.html)</source>
        <translation>Website(*.html)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Please select file in the list.</source>
        <translation>Please select a file in the list.</translation>
    </message>
    <message>
        <source>Choose saving path</source>
        <translation>Choose saving path</translation>
    </message>
    <message>
        <source>Log files export finished.</source>
        <translation>Log files export finished.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>All log files will be cleared.
Continue to clear?</source>
        <translation>All log files will be cleared.
Continue?</translation>
    </message>
    <message>
        <source>All log files cleared.</source>
        <translation>All log files cleared.</translation>
    </message>
    <message>
        <source>Some log files were not cleared.</source>
        <translation>Some log files were not cleared.</translation>
    </message>
</context>
<context>
    <name>Dialog_MoveTo</name>
    <message>
        <source>move to</source>
        <translation>Move to</translation>
    </message>
    <message>
        <source>target index: </source>
        <translation>Target location: </translation>
    </message>
</context>
<context>
    <name>Dialog_MultiRotate</name>
    <message>
        <source>Multiple rotation</source>
        <translation>Batch rotate</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>Rotate 90° to the right</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>Rotate 180°</translation>
    </message>
    <message>
        <source>-90°</source>
        <translation>Rotate 90° to the left</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Current page</source>
        <translation>Current page</translation>
    </message>
    <message>
        <source>Selected pages</source>
        <translation>Selected page</translation>
    </message>
    <message>
        <source>All odd pages</source>
        <translation>All odd pages</translation>
    </message>
    <message>
        <source>All even pages</source>
        <translation>All even pages</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>Attentions:
This operation will NOT rotate the files that may contain multiple pages, such as .pdf, .tif, etc.</source>
        <translation>Attentions:
This operation will NOT rotate the files that may contain multiple pages, such as .pdf, .tif, etc.</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_MultiRotateImageFile</name>
    <message>
        <source>Dialog</source>
        <translation>Batch rotate</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop rotating</translation>
    </message>
    <message>
        <source>multirotate operation failed: </source>
        <translation>Batch rotation failed: </translation>
    </message>
    <message>
        <source>Rotation stopped: %1 of %2 files were handled.</source>
        <translation>Rotation stopped: %1 of %2 files were handled.</translation>
    </message>
    <message>
        <source>Files turned: %1 of %2</source>
        <translation>Files turned: %1 of %2</translation>
    </message>
    <message>
        <source>Not turned, as only files of one page are turned: %1</source>
        <translation>Not turned, as only files of one page are turned: %1</translation>
    </message>
    <message>
        <source>Kept as they are, as answered: %1</source>
        <translation>Kept as they are, as answered: %1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>operation success</source>
        <translation>Operation successful</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>Dialog_OpenImageIndex</name>
    <message>
        <source>Open Page</source>
        <translation>Jump to...</translation>
    </message>
    <message>
        <source>pageIndex:</source>
        <translation>Page number:</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialog_PasswordChange</name>
    <message>
        <source>Change password</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Old password:</source>
        <translation>Old password:</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>Confirm new password:</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.
Password length should between 8-20 charactors.</source>
        <translation>Passwords may contain only digits, English letters and the characters !@#%^&amp;*()_.
A password has 8 to 20 characters.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Type old password</source>
        <translation>Type the old password</translation>
    </message>
    <message>
        <source>Type new password</source>
        <translation>Type the new password</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Repeat new password</translation>
    </message>
    <message>
        <source>Password only allowed to use numbers, English and special characters.</source>
        <translation>Password only allowed to use numbers, English and special characters.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Old password incorrect.
Please try again.</source>
        <translation>Old password incorrect.
Please try again.</translation>
    </message>
    <message>
        <source>New password and confirm password are not matched.
Please make sure the two passwords are the same.</source>
        <translation>New password and confirm password are not matched.
Please make sure the two passwords are the same.</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveAs</name>
    <message>
        <source>Save As</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Compression Option</source>
        <translation>Compression options</translation>
    </message>
    <message>
        <source>Use subfolder based on current date</source>
        <translation>Use a sub-folder named by the current date</translation>
    </message>
    <message>
        <source>Ocr type:</source>
        <translation>OCR type:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>Dialog_SaveMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>save, do not remind again</source>
        <translation>Save and do not prompt again</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>Image modified, save changes?</translation>
    </message>
</context>
<context>
    <name>Dialog_WaitingOcr</name>
    <message>
        <source>Processing ocr...</source>
        <translation>Processing OCR...</translation>
    </message>
    <message>
        <source>Ocr in progress, please wait...</source>
        <translation>OCR in progress, please wait...</translation>
    </message>
</context>
<context>
    <name>Dialog_WriteSettings</name>
    <message>
        <source>Write Settings</source>
        <translation>Write into settings</translation>
    </message>
    <message>
        <source>Compression for black&amp;white picture</source>
        <translation>Black and white image</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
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
        <translation>Colored image</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>Dialog_updateProgress</name>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Downloading installation package...</translation>
    </message>
</context>
<context>
    <name>Dialog_upgrade</name>
    <message>
        <source>detect result. versionNum:</source>
        <translation>Result of the check. Version:</translation>
    </message>
    <message>
        <source>upgrade the latest version</source>
        <translation>Upgrade to the latest version</translation>
    </message>
    <message>
        <source>upgrade online</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Discover the new version : </source>
        <translation>New version found: </translation>
    </message>
    <message>
        <source> ,the current version is : </source>
        <translation>, the installed version is: </translation>
    </message>
    <message>
        <source>upgrade contents: 
</source>
        <translation>What is new:
</translation>
    </message>
    <message>
        <source>The current version is the latest!  The current version number is : </source>
        <translation>This is the latest version. The installed version is: </translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>SongTi</source>
        <translation>Serif</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>menu_file</source>
        <translation>File</translation>
    </message>
    <message>
        <source>menu_scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>menu_view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>menu_Auto_Image_Size</source>
        <translation>Automatic image size</translation>
    </message>
    <message>
        <source>menu_page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>menu_multiPages</source>
        <translation>Multiple pages</translation>
    </message>
    <message>
        <source>menu_image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>menuRotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>menu_user</source>
        <translation>User</translation>
    </message>
    <message>
        <source>menu_language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>menu_info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>act_open</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>act_insert</source>
        <translation>Insert local file...</translation>
    </message>
    <message>
        <source>act_save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>act_saveAs</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>act_Export</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>act_closeFile</source>
        <translation>Close selected item</translation>
    </message>
    <message>
        <source>act_closeAll</source>
        <translation>Close all items</translation>
    </message>
    <message>
        <source>act_imageInfo</source>
        <translation>Image information...</translation>
    </message>
    <message>
        <source>act_exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>act_scannerSettings</source>
        <translation>Scan settings</translation>
    </message>
    <message>
        <source>act_acquire</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>act_acquireSingle</source>
        <translation>Scan single page</translation>
    </message>
    <message>
        <source>act_acquireInto</source>
        <translation>Scan to...</translation>
    </message>
    <message>
        <source>act_fullscreen</source>
        <translation>Fullscreen display</translation>
    </message>
    <message>
        <source>act_fitWindowSize</source>
        <translation>Fit view box size</translation>
    </message>
    <message>
        <source>act_fitWindowWidth</source>
        <translation>Fit view box width</translation>
    </message>
    <message>
        <source>act_realSize</source>
        <translation>Real size</translation>
    </message>
    <message>
        <source>act_zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>act_zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>act_toolBar</source>
        <translation>ToolBar</translation>
    </message>
    <message>
        <source>act_statusBar</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>act_thumbnailBar</source>
        <translation>Thumbnail bar</translation>
    </message>
    <message>
        <source>act_colorInfo</source>
        <translation>Color information</translation>
    </message>
    <message>
        <source>act_previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>act_next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>act_first</source>
        <translation>First</translation>
    </message>
    <message>
        <source>act_last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>act_openPageNum</source>
        <translation>Jump to...</translation>
    </message>
    <message>
        <source>act_previousPage</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>act_nextPage</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>act_firstPage</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>act_lastPage</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>act_adjust</source>
        <translation>Brightness/ contrast/ gamma...</translation>
    </message>
    <message>
        <source>act_90Left</source>
        <translation>Rotate 90 degrees left</translation>
    </message>
    <message>
        <source>act_90Right</source>
        <translation>Rotate 90 degrees right</translation>
    </message>
    <message>
        <source>act_180</source>
        <translation>Rotate 180 degrees</translation>
    </message>
    <message>
        <source>act_multiRotate</source>
        <translation>Rotate multiple pages...</translation>
    </message>
    <message>
        <source>act_autoCrop</source>
        <translation>Crop/ Deskew/ Remove black box...</translation>
    </message>
    <message>
        <source>act_signIn</source>
        <translation>Login...</translation>
    </message>
    <message>
        <source>act_passwordChange</source>
        <translation>Change password...</translation>
    </message>
    <message>
        <source>act_signOut</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>act_log</source>
        <translation>Log management...</translation>
    </message>
    <message>
        <source>act_clrCache</source>
        <translation>Cache settings...</translation>
    </message>
    <message>
        <source>act_consume</source>
        <translation>Consumable status...</translation>
    </message>
    <message>
        <source>act_help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>act_about</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>act_insertFromScanner</source>
        <translation>Insert from scan...</translation>
    </message>
    <message>
        <source>act_clearRoller</source>
        <translation>Clear roller count</translation>
    </message>
    <message>
        <source>act_imageEdit</source>
        <translation>Image edit...</translation>
    </message>
    <message>
        <source>act_sortPages</source>
        <translation>Book sorting</translation>
    </message>
    <message>
        <source>act_autoSave</source>
        <translation>Auto save</translation>
    </message>
    <message>
        <source>act_update</source>
        <translation>Check for updates...</translation>
    </message>
    <message>
        <source>act_feedback</source>
        <translation>Opinions and feedback...</translation>
    </message>
    <message>
        <source>act_device_log</source>
        <translation>Export device log...</translation>
    </message>
    <message>
        <source>act_driver_log</source>
        <translation>Export drive log...</translation>
    </message>
    <message>
        <source>act_deleteFile</source>
        <translation>Delete selected item</translation>
    </message>
    <message>
        <source>act_enhanceText</source>
        <translation>Enhance text</translation>
    </message>
    <message>
        <source>act_selectDevice</source>
        <translation>Select device source...</translation>
    </message>
    <message>
        <source>PelmorScan</source>
        <translation>PELMOR scanning software</translation>
    </message>
    <message>
        <source>Please go to &apos;Menu Bar -&gt;Scan&apos; to select a device</source>
        <translation>Please go to the menu bar &apos;Scan -&gt;Select device source...&apos; to select a device</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Multi-column display</translation>
    </message>
    <message>
        <source>Move To...</source>
        <translation>Move to...</translation>
    </message>
    <message>
        <source>Insert files</source>
        <translation>Insert file</translation>
    </message>
    <message>
        <source>auto save</source>
        <translation>Auto save</translation>
    </message>
    <message>
        <source>when switching pictures, save the edited pictures directly without reminding</source>
        <translation>When switching pictures, save the edited pictures directly without asking</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Device is Running!
Please finish scanning first.</source>
        <translation>The device is running!
Please finish scanning first.</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close?</source>
        <translation>There are pictures that have not been saved.
Are you sure you want to close?</translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation>Are you sure you want to close?</translation>
    </message>
    <message>
        <source>Device %1 is open</source>
        <translation>Device %1 is open</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Device is offline</source>
        <translation>The device is offline</translation>
    </message>
    <message>
        <source>No scanner was found. Scanner backends are looked for in the backend list %1. A program installed under a prefix other than /usr needs SANE_CONFIG_DIR=&lt;prefix&gt;/etc/sane.d.</source>
        <translation>No scanner was found.
Scanner backends are looked for in the backend list %1.
A program installed under a prefix other than /usr needs SANE_CONFIG_DIR=&lt;prefix&gt;/etc/sane.d.</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>Open failed</translation>
    </message>
    <message>
        <source>The Device has reached roller life</source>
        <translation>The device has reached the end of its roller life. Please order a replacement roller.</translation>
    </message>
    <message>
        <source>confirm operation</source>
        <translation>Confirm operation</translation>
    </message>
    <message>
        <source>are you sure to clear the roller count?</source>
        <translation>Are you sure you want to clear the roller count?</translation>
    </message>
    <message>
        <source>Roller scanned count has been set to 0.</source>
        <translation>Roller scanned count has been set to 0.</translation>
    </message>
    <message>
        <source>Roller scanned count reset failed.</source>
        <translation>Roller scanned count reset failed.</translation>
    </message>
    <message>
        <source>The device does not support this operation</source>
        <translation>The device does not support this operation</translation>
    </message>
    <message>
        <source>The language switch is successful and takes effect the next time the software is started!</source>
        <translation>The language has been switched and takes effect the next time the software is started!</translation>
    </message>
    <message>
        <source>The language could not be stored; the next start keeps the language chosen before.</source>
        <translation>The language could not be saved; the next start keeps the language chosen before.</translation>
    </message>
    <message>
        <source>toolBar displayed</source>
        <translation>Show toolbar</translation>
    </message>
    <message>
        <source>toolBar hidden</source>
        <translation>Hide toolbar</translation>
    </message>
    <message>
        <source>statusBar displayed</source>
        <translation>Show status bar</translation>
    </message>
    <message>
        <source>statusBar hidden</source>
        <translation>Hide status bar</translation>
    </message>
    <message>
        <source>thumbnailBar enabled</source>
        <translation>Show thumbnail bar</translation>
    </message>
    <message>
        <source>thumbnailBar hidden</source>
        <translation>Hide thumbnail bar</translation>
    </message>
    <message>
        <source>colorInfo enabled</source>
        <translation>Enable image information</translation>
    </message>
    <message>
        <source>colorInfo disenabled</source>
        <translation>Disable image information</translation>
    </message>
    <message>
        <source>This scan is complete. Do you want to continue scanning?</source>
        <translation>This scan is complete. Do you want to continue scanning?</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>file lost, remove it?</source>
        <translation>File lost; delete?</translation>
    </message>
    <message>
        <source>Page %1 of %2 could not be read</source>
        <translation>Page %1 of %2 could not be read</translation>
    </message>
    <message>
        <source>This page could not be read.</source>
        <translation>This page could not be read.</translation>
    </message>
    <message>
        <source>cache path folder limit:%1</source>
        <translation>Unable to access the current path:%1
Please try to log in to the administrator account in the [User] menu and go to the [Cache settings] to change the cache path.</translation>
    </message>
    <message>
        <source>Detected that there is less than 1GB of disk space. Do you want to continue?</source>
        <translation>Detected that there is less than 1GB of disk space. Do you want to continue?</translation>
    </message>
    <message>
        <source>Question</source>
        <comment>clear the list</comment>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Already exist images in image list.
Do you want to clear?</source>
        <translation>Image already exists in the list of images.
Clear?</translation>
    </message>
    <message>
        <source>Clear, then start scan</source>
        <translation>Clear and start scan</translation>
    </message>
    <message>
        <source>Do NOT clear, then start scan</source>
        <translation>Do not clear and start scan</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>default scheme</source>
        <translation>Default scheme</translation>
    </message>
    <message>
        <source>binary</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>gray</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>rgb</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>Open image</translation>
    </message>
    <message>
        <source>Are you sure to delete selected file?</source>
        <translation>Are you sure to delete the selected file completely?</translation>
    </message>
    <message>
        <source>aquireinto folder limit:%1</source>
        <translation>Unable to access the current path:%1
Please try to change the cache path in [Scan to].</translation>
    </message>
    <message>
        <source>Scanned pages that could not be written: %1</source>
        <translation>Scanned pages that could not be written: %1</translation>
    </message>
    <message>
        <source>Pages that could not be written to %1: %2. They are kept in the page cache: %3</source>
        <translation>Pages that could not be written to %1: %2. They are kept in the page cache: %3</translation>
    </message>
    <message>
        <source>The scan has ended, but not every page reached its destination. Do you want to continue scanning?</source>
        <translation>The scan has ended, but not every page reached its destination. Do you want to continue scanning?</translation>
    </message>
    <message>
        <source>Please select at least one picture before export</source>
        <translation>Please select at least one picture before export</translation>
    </message>
    <message>
        <source>find savePath in thumbnail</source>
        <translation>Image name already exists in the list</translation>
    </message>
    <message>
        <source>%1 of the files to be written already exist, the first of them:
%2
Do you want to overwrite them?</source>
        <translation>%1 of the files to be written already exist, the first of them:
%2
Do you want to overwrite them?</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Insufficient memory</translation>
    </message>
    <message>
        <source>Insufficient access rights</source>
        <translation>Insufficient file access permissions</translation>
    </message>
    <message>
        <source>File does not exist</source>
        <translation>File does not exist</translation>
    </message>
    <message>
        <source>Failed to load dynamic library</source>
        <translation>Failed to load dynamic library</translation>
    </message>
    <message>
        <source>File data error</source>
        <translation>File data error</translation>
    </message>
    <message>
        <source>Image format processing error</source>
        <translation>Image format processing error</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>Unsupported image format</translation>
    </message>
    <message>
        <source>Image too large</source>
        <translation>Image too large</translation>
    </message>
    <message>
        <source>Failed to write the file (disk full or I/O error)</source>
        <translation>Failed to write the file (disk full or I/O error)</translation>
    </message>
    <message>
        <source>Failed to read the file</source>
        <translation>Failed to read the file</translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>Image processing failed</translation>
    </message>
    <message>
        <source>Ocr init failed</source>
        <translation>OCR initialization error</translation>
    </message>
    <message>
        <source>Ocr failed</source>
        <translation>OCR failed</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>enabling automatic saving</source>
        <translation>Automatic saving enabled</translation>
    </message>
    <message>
        <source>cancel auto save</source>
        <translation>Automatic saving cancelled</translation>
    </message>
    <message>
        <source>save image doc failed: </source>
        <translation>Failed to save image: </translation>
    </message>
    <message>
        <source>save succeed</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>auto crop failed: </source>
        <translation>Auto crop failed: </translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>Creation date/time</source>
        <translation>Creation date/time</translation>
    </message>
    <message>
        <source>Modified date/time</source>
        <translation>Modified date/time</translation>
    </message>
    <message>
        <source>Accessed date/time</source>
        <translation>Accessed date/time</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Not supported</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Color model</source>
        <translation>Color model</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Print size</source>
        <translation>Print size</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Other versions not available</source>
        <translation>Other versions not available</translation>
    </message>
    <message>
        <source>The version server names no package for version %1.</source>
        <translation>The version server names no package for version %1.</translation>
    </message>
    <message>
        <source>The folder for the upgrade package cannot be prepared:
%1</source>
        <translation>The folder for the upgrade package cannot be prepared:
%1</translation>
    </message>
    <message>
        <source>The downloaded package does not match its checksum and was deleted.</source>
        <translation>The downloaded package does not match its checksum and was deleted.</translation>
    </message>
    <message>
        <source>The upgrade package could not be downloaded.</source>
        <translation>The upgrade package could not be downloaded.</translation>
    </message>
    <message>
        <source>The upgrade package is ready.
Start the upgrade now? PelmorScan closes while the upgrade runs.</source>
        <translation>The upgrade package is ready.
Start the upgrade now? PelmorScan closes while the upgrade runs.</translation>
    </message>
    <message>
        <source>start failed!</source>
        <translation>Start failed!</translation>
    </message>
    <message>
        <source>Sure to sign out administrator account?</source>
        <translation>Are you sure you want to sign out of the administrator account?</translation>
    </message>
    <message>
        <source>The new password could not be stored. The password is unchanged.</source>
        <translation>The new password could not be stored. The password is unchanged.</translation>
    </message>
    <message>
        <source>&lt;p&gt;DriverVer: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Version: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Vendor: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Vendor: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Pelmor Imaging Ltd.</source>
        <translation>Pelmor Imaging Ltd.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Copyright: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Copyright: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All rights reserved by Pelmor Imaging Ltd.</source>
        <translation>All rights reserved by Pelmor Imaging Ltd.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company website: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Company website: &lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company address: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Company address: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>8 Harbour Road, Tavon</source>
        <translation>8 Harbour Road, Tavon</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company telephone: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Company telephone: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Company GPS: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Company location: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Show on the map</source>
        <translation>Show on the map</translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Document missing! It would be deleted or renamed.</source>
        <translation>Document missing! It may have been deleted or renamed.</translation>
    </message>
    <message>
        <source>Insert images</source>
        <translation>Insert image</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close this image?</source>
        <translation>There are pictures that have not been saved.
Are you sure you want to close this image?</translation>
    </message>
    <message>
        <source>There are pictures that have not been saved.
Are you sure to close all images?</source>
        <translation>There are pictures that have not been saved.
Are you sure you want to close all images?</translation>
    </message>
    <message>
        <source>These files could not be deleted:
%1</source>
        <translation>These files could not be deleted:
%1</translation>
    </message>
    <message>
        <source>Automatically save the edited the edited iamge when switching pictures. To cancel, uncheck the menu item: image-&gt; automatically save</source>
        <translation>Edited images are saved automatically when switching images. To stop this, uncheck the menu item Image -&gt; Auto save</translation>
    </message>
    <message>
        <source>modified, save it?</source>
        <translation>Image modified, save changes?</translation>
    </message>
    <message>
        <source>Text recognition could not start: the files of this scan keep their scanned pages</source>
        <translation>Text recognition could not start: the files of this scan keep their scanned pages</translation>
    </message>
    <message>
        <source>this document will be saved as an image and its text will be lost</source>
        <translation>This document will be saved as an image and its text will be lost. Save it anyway?</translation>
    </message>
    <message>
        <source>these documents will be saved as images and their text will be lost: %1</source>
        <translation>These documents will be saved as images and their text will be lost: %1
Turn them anyway?</translation>
    </message>
    <message>
        <source>The help manual could not be opened. It is here:
%1</source>
        <translation>The help manual could not be opened. It is here:
%1</translation>
    </message>
    <message>
        <source>Checking the files...</source>
        <translation>Checking the files...</translation>
    </message>
    <message>
        <source>These files cannot be read and were not added:
%1</source>
        <translation>These files cannot be read and were not added:
%1</translation>
    </message>
    <message>
        <source>Device %1 is offline</source>
        <translation>Device %1 is offline</translation>
    </message>
    <message>
        <source>The scan was ended by a device error: %1
Pages received: %2</source>
        <translation>The scan was ended by a device error: %1
Pages received: %2</translation>
    </message>
    <message>
        <source>The device no longer answers. Scan lets you choose a device again.</source>
        <translation>The device no longer answers. Scan lets you choose a device again.</translation>
    </message>
</context>
<context>
    <name>MyFileDialog</name>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>The file already exists. Do you want to overwrite it?</source>
        <translation>The file already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>The folder cannot be written to:
%1</source>
        <translation>The folder cannot be written to:
%1</translation>
    </message>
    <message>
        <source>The folder does not exist:
%1</source>
        <translation>The folder does not exist:
%1</translation>
    </message>
</context>
<context>
    <name>NyImgThumb</name>
    <message>
        <source>tips</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>file have been loaded</source>
        <translation>File loaded!</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to end?</source>
        <translation>File loaded; move it to the end?</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to specified location?</source>
        <translation>File loaded; move it to the specified location?</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to end?</source>
        <translation>A file is loaded; move it to the end?</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to specified location?</source>
        <translation>A file is loaded; move it to the specified location?</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>unsupported file format</source>
        <translation>Drag and drop only supports jpg, bmp, png, pnm, tif/tiff, gif, pdf and ofd format</translation>
    </message>
</context>
<context>
    <name>RemovalReport</name>
    <message>
        <source>... and %1 more</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>These files could not be removed:</source>
        <translation>These files could not be removed:</translation>
    </message>
    <message>
        <source>These files were not copied (the folder already holds a file of that name, or it could not be written):</source>
        <translation>These files were not copied (the folder already holds a file of that name, or it could not be written):</translation>
    </message>
</context>
<context>
    <name>VersionMessages</name>
    <message>
        <source>Service unavailable: no version server is configured for this installation.</source>
        <translation>Service unavailable: no version server is configured for this installation.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server cannot be reached.</source>
        <translation>Service unavailable: the version server cannot be reached.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server did not answer in time.</source>
        <translation>Service unavailable: the version server did not answer in time.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s certificate is not trusted.</source>
        <translation>Service unavailable: the version server&apos;s certificate is not trusted.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server refused the request.</source>
        <translation>Service unavailable: the version server refused the request.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s address is not a secure (https) one.</source>
        <translation>Service unavailable: the version server&apos;s address is not a secure (https) one.</translation>
    </message>
    <message>
        <source>Service unavailable: the version server&apos;s answer cannot be read.</source>
        <translation>Service unavailable: the version server&apos;s answer cannot be read.</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_Base</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>Gamma correction</translation>
    </message>
</context>
<context>
    <name>Widget_Imgproc_SideBar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Gamma correction</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>Enhance Text</source>
        <translation>Enhance Text</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Widget_StatusBar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>0*0*0</source>
        <translation>0×0×0</translation>
    </message>
    <message>
        <source>page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>mousePos</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
</TS>
