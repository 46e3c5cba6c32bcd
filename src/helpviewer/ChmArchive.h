#pragma once
// A compiled help file (.chm) opened for reading through chmlib: its stored
// files by path, and what its system file and context map say.
#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

struct chmFile;

namespace enlazora::helpviewer {

class ChmArchive {
 public:
  // Nothing when the file cannot be opened as a compiled help file.
  static std::unique_ptr<ChmArchive> Open(const std::filesystem::path& file);
  ~ChmArchive();
  ChmArchive(const ChmArchive&) = delete;
  ChmArchive& operator=(const ChmArchive&) = delete;

  // The stored file at the path ("/ventana-principal.htm"); nothing when the
  // help file holds none.
  std::optional<QByteArray> read(const QString& path) const;

  // From the system file: the title, the default topic, the table of
  // contents and the index (paths inside the help file, empty when unset).
  QString title() const { return title_; }
  QString defaultTopic() const { return defaultTopic_; }
  QString contentsFile() const { return contentsFile_; }
  QString indexFile() const { return indexFile_; }

  // The topic that a help context number opens, from the context map.
  std::optional<QString> topicOfContext(int context) const;

 private:
  explicit ChmArchive(chmFile* file);
  void readSystemFile();

  chmFile* file_;
  QString title_;
  QString defaultTopic_;
  QString contentsFile_;
  QString indexFile_;
};

// Text of the help file, stored in Windows-1252 (the code page of Spanish
// help files), as Unicode.
QString FromHelpText(const QByteArray& bytes);

}  // namespace enlazora::helpviewer
