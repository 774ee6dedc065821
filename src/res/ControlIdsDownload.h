/*
 * Names the control ids of the Download characteristics dialog for its template and its code; the
 * numbers need only be unique within this dialog.
 */
#pragma once
// Control ids of the Download characteristics dialog.

// Download characteristics.
inline constexpr int kIdcDownloadPath = 1000;
inline constexpr int kIdcDownloadBrowse = 1249;
inline constexpr int kIdcDownloadCodeProgress = 1276;
inline constexpr int kIdcDownloadDataProgress = 1277;
inline constexpr int kIdcDownloadCodeStatus = 1278;
inline constexpr int kIdcDownloadDataStatus = 1280;
inline constexpr int kIdcDownloadClockType = 1393;
inline constexpr int kIdcDownloadClockLabel = 1394;
inline constexpr int kIdcDownloadFileGroup = 1272;
