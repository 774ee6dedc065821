#pragma once
// The download engine: checks the firmware image, prepares the clock (re-initialisation, line at
// 19200 bit/s 8N1, "debug"), then drives the clock's monitor in text: erase, write the code and
// the data in chunks of at most 512 bytes (each after "WF WAIT", the next after "WF DONE"), read
// the start address and start the new software. The main window owns it while a download runs
// and calls it from its DOWNLOAD_FLASH handler; everything here runs on the user-interface thread.
//
// The two 3-second pauses of the sequence (after the re-initialisation, before the erase) do not
// block: the rest of the step runs later through the wait hook.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "download/FirmwareImage.h"
#include "download/ImageFile.h"

class CDownloadView;
class CProfile;
class CTreatData;

class CFlashDownload {
 public:
  enum class EStep { kStart, kSendChunk, kNextChunk };
  enum class EEntryStep { kFirst, kAgain };
  // Runs `then` once after `ms` milliseconds on the user-interface thread.
  using CWait = std::function<void(int ms, std::function<void()> then)>;

  static constexpr std::uint32_t kChunkSize = 512;
  static constexpr int kSettleMs = 3000;  // after the re-initialisation, and before the erase

  CFlashDownload();
  virtual ~CFlashDownload();  // closes the image; a pause still running is dropped
  CFlashDownload(const CFlashDownload&) = delete;
  CFlashDownload& operator=(const CFlashDownload&) = delete;

  // The four references; all must outlive this object.
  void Setup(CDownloadView* dialog, const std::string& imagePath, CTreatData* treatData,
             CProfile* profile);
  // How pauses are run; by default a Qt single-shot timer.
  void SetWait(CWait wait) { m_wait = std::move(wait); }

  // Opens and checks the image, then prepares the clock. 0 when the download goes on or the
  // file cannot be opened ("Error opening file !"), -1 when the image is refused ("Download
  // file error", and the clock is left alone).
  int Open();
  // The prompt came: "Flash erasing", the confirmation box, then the erase command.
  void Erase();
  void LoadCode(EStep step);
  void LoadData(EStep step);
  // A "WF WAIT" (wParam 1) or "WF DONE" (2) answer.
  void OnWriteAnswer(std::intptr_t wParam);
  void SetEntryPoint(EEntryStep step);
  // The monitor's answer to the start-address read: ".\r" then "GO " and the eight characters
  // before its last one. False, and nothing sent, when it is too short to hold them.
  bool Go(const std::string& answer);

  // State, for tests.
  bool CodeDone() const { return m_codeDone != 0; }
  bool DataDone() const { return m_dataDone != 0; }
  bool ImageOpen() const { return m_image.IsOpen(); }

  // Percentage shown for a chunk: 100 - remaining * 100 / total, before the chunk is deducted.
  static std::uint32_t Percent(std::uint32_t remaining, std::uint32_t total);

 private:
  void PrepareClock();  // after the first pause
  void SendErase();     // after the second pause
  void After(int ms, void (CFlashDownload::*step)());
  // Reads the next chunk of a section from the current position and asks to write it.
  void RequestWrite(std::uint32_t address, std::uint32_t remaining);
  // Hands the chunk over and moves on; true when the section is now complete.
  bool SendChunk(std::uint32_t& address, std::uint32_t& remaining, std::uint32_t total,
                 unsigned textId, bool code);
  bool IsBoard() const;
  void ArmWriteWait();
  void ArmWriteDone();

  CDownloadView* m_dialog = nullptr;
  CImageFile m_image;
  std::string m_imagePath;
  CTreatData* m_treatData = nullptr;
  CProfile* m_profile = nullptr;
  std::uint32_t m_codeDone = 0;
  std::uint32_t m_dataPending = 0;
  std::uint32_t m_dataDone = 0;
  std::uint32_t m_codeRemaining = 0;
  std::uint32_t m_dataRemaining = 0;
  std::uint32_t m_codeAddress = 0;
  std::uint32_t m_dataAddress = 0;
  std::uint32_t m_chunkLength = 0;
  std::array<std::uint8_t, kChunkSize> m_chunk{};

  CImageLayout m_layout;  // of the image being written, as checked by Open()
  CWait m_wait;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // pauses check it is still there
};
