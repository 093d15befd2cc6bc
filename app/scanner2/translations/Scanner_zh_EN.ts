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
    <name>Dialog_Input</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>configuration scheme name change</source>
        <translation>Rename configuration scheme</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>The content can not be empty</source>
        <translation>The content can not be empty</translation>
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
</context>
<context>
    <name>NyImgThumb</name>
    <message>
        <source>tips</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>file have been loaded</source>
        <translation>The file has been loaded already</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to end?</source>
        <translation>The file has been loaded already. Move it to the end?</translation>
    </message>
    <message>
        <source>file have been loaded, do you want to move to specified location?</source>
        <translation>The file has been loaded already. Move it to the chosen position?</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to end?</source>
        <translation>Some files have been loaded already. Move them to the end?</translation>
    </message>
    <message>
        <source>some files have been loaded, do you want to move to specified location?</source>
        <translation>Some files have been loaded already. Move them to the chosen position?</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>unsupported file format</source>
        <translation>Unsupported file format</translation>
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
