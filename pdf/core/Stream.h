// Byte streams that the writer sends its output to: a growable memory buffer, and a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TStream {
 public:
  virtual ~TStream() = default;
  // Appends the bytes; a failure raises std::system_error (disk full, access denied...).
  virtual void Write(const void* ABuffer, size_t ACount) = 0;
  // Number of bytes written since the start of the stream.
  virtual int64_t Position() const = 0;
  // Everything the stream holds, from its start.
  virtual std::string ReadAll() const = 0;
};

class TMemoryStream : public TStream {
 public:
  void Write(const void* ABuffer, size_t ACount) override;
  int64_t Position() const override { return int64_t(fData.size()); }
  std::string ReadAll() const override { return fData; }
  const std::string& Data() const { return fData; }
  std::string& Data() { return fData; }
  void Clear() { fData.clear(); }

 private:
  std::string fData;
};

// Writes to an open file descriptor that it does not own; errors carry errno.
class TFileStream : public TStream {
 public:
  explicit TFileStream(int AFd) : fFd(AFd) {}
  void Write(const void* ABuffer, size_t ACount) override;
  int64_t Position() const override { return fPosition; }
  std::string ReadAll() const override;

 private:
  int fFd;
  int64_t fPosition = 0;
};
