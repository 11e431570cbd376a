#include "viewer/database/rarblocksource.h"

#include <cstdio>

#include "common/paths.h"

namespace qvl {
namespace {

// Hides the notice however the extraction ends.
class NoticeShown {
  public:
    explicit NoticeShown(const DecompressingNotice& notice) : notice_(notice) {
        if (notice_) {
            notice_(true);
        }
    }
    ~NoticeShown() {
        if (notice_) {
            notice_(false);
        }
    }
    NoticeShown(const NoticeShown&) = delete;
    NoticeShown& operator=(const NoticeShown&) = delete;

  private:
    const DecompressingNotice& notice_;
};

}  // namespace

ArchiveBlockSource MakeRarBlockSource(TRAR& rar, TempDirSource tempDir,
                                      DecompressingNotice notice) {
    return [&rar, tempDir = std::move(tempDir), notice = std::move(notice)](
               const std::string& modulePath, std::int32_t entry) {
        const std::string target = JoinPath(tempDir(), kRarTempFolder);
        const std::string name = std::to_string(entry);
        // Another module's block of the same number may lie there; it must
        // not be read when this extraction fails.
        std::remove((target + name).c_str());
        {
            const NoticeShown shown(notice);
            rar.ArchiveName = modulePath;
            rar.FilesToExtract.Clear();
            rar.FilesToExtract.Add(name);
            rar.TargetDir = target;
            rar.Extract();
        }
        // A failed extraction leaves no file; reading it then fails with the
        // reader's own I/O error, after the component has reported why.
        return target + name;
    };
}

}  // namespace qvl
