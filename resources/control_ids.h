// Identifiers of the main dialog and its controls, in the order of the dialog template, and of
// the program's other resources. Plain #defines: the resource compiler reads this file too.
#ifndef PIXMORA_RESOURCES_CONTROL_IDS_H_
#define PIXMORA_RESOURCES_CONTROL_IDS_H_

#define IDD_MAIN_DIALOG 2
#define IDI_PIXMORA 105

#define IDC_VERSION_LABEL 1001
#define IDC_SYSTEM_LABEL 1101
#define IDC_LOAD_BUTTON 1319
#define IDC_SAVE_BUTTON 1320
#define IDC_CONVERT_BUTTON 1318
#define IDC_HEX_LISTING 1207
#define IDC_NUMBERED_LISTING 1323
#define IDC_LOADED_NAME 1324
#define IDC_SAVED_NAME 1325
#define IDC_HELP_BUTTON 1326
#define IDC_SIGNATURE_LABEL 1336
#define IDC_HEIGHT_LABEL 1337
#define IDC_WIDTH_LABEL 1338
#define IDC_PIXEL_OFFSET_LABEL 1339
#define IDC_FILE_SIZE_LABEL 1340
#define IDC_PLANES_LABEL 1341
#define IDC_BIT_DEPTH_LABEL 1342
#define IDC_X_RESOLUTION_LABEL 1343
#define IDC_Y_RESOLUTION_LABEL 1344
#define IDC_BINARY 1345
#define IDC_HEXADECIMAL 1346
#define IDC_ROWS_FROM_TOP 1347
#define IDC_ROWS_FROM_BOTTOM 1348
#define IDC_COLUMNS_FROM_LEFT 1349
#define IDC_COLUMNS_FROM_RIGHT 1350

// The headings and captions that the program never addresses.
#define IDC_UNNAMED (-1)

#endif  // PIXMORA_RESOURCES_CONTROL_IDS_H_
