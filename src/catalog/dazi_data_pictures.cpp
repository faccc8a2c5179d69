// Pictures of the data module: the Images queries, reading a picture blob
// through its storage flags, and decoding a picture by its name.
#include "dazi_data.h"

#include "collation.h"
#include "hfgsd_stream.h"
#include "trim.h"

#include "platform/pictures/picture_decoder.h"

#include <QByteArrayView>
#include <QImage>

#include <optional>

namespace catalog {

namespace {

// The part after the last ".", upper-cased; empty without a ".".
std::string upperExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : UpperCase1251(fileName.substr(dot + 1));
}

}  // namespace

std::unique_ptr<TMemoryStream> ReadPictureBlob(TStream& Blob, int64_t BlobSize, int Comp, int64_t DataSize) {
    try {
        if (BlobSize <= 0)
            return nullptr;
        const auto flags = static_cast<uint32_t>(Comp);
        const bool compressed = (flags & 0xFFFFu) != 0;
        const bool scrambled = (flags >> 16) != 0;

        std::optional<THfgsdStream> unscrambler;
        if (scrambled)
            unscrambler.emplace(Blob);
        TStream& source = scrambled ? static_cast<TStream&>(*unscrambler) : Blob;
        auto result = std::make_unique<TMemoryStream>();
        if (compressed) {
            TZDecompressionStream inflater(source, pictures::MaxPictureBytes);
            if (DataSize > pictures::MaxPictureBytes)
                return nullptr;
            if (DataSize > 0)
                result->CopyFrom(inflater, DataSize);
            else
                result->CopyToEnd(inflater);
        } else {
            if (BlobSize > pictures::MaxPictureBytes)
                return nullptr;
            result->CopyFrom(source, BlobSize);
        }
        result->SetPosition(0);
        return result;
    } catch (const std::exception&) {
        // A picture that cannot be read is no picture.
        return nullptr;
    }
}

// --- Queries ---------------------------------------------------------------------

void TDaziData::OpenTopicImages(int L, int R) {
    OpenSQL("SELECT Companies.CompanyID, Companies.XML, Topics0.TopicName, Images.ImageName, "
            "Images.ImageType, Images.Comp, Images.Thumb FROM Companies, Topics0, Images "
            "WHERE L > " + std::to_string(L) + " AND R < " + std::to_string(R) +
            " AND Companies.CompanyID = Topics0.CompanyID AND "
            "Companies.CompanyID = Images.CompanyID ORDER BY TopicName, CompanyID");
}

void TDaziData::OpenCompanyImages(int CompanyID) {
    OpenSQL("SELECT Images.CompanyID, Images.ImageName, Images.ImageType, Images.Comp, "
            "Images.Thumb FROM Images WHERE Images.CompanyID = " + std::to_string(CompanyID) + " " +
            "ORDER BY CompanyID");
}

std::unique_ptr<TMemoryStream> TDaziData::ReadImageBlob(std::string_view Field, int Comp) {
    try {
        fb::ResultSet& ds = DataSet();
        // Declared first so that every stream over it is gone before it is released.
        std::unique_ptr<fb::BlobReader> reader = ds.openBlob(ds.column(Field));
        if (!reader || reader->size() <= 0)
            return nullptr;
        // DataSize is the size of the full picture, so it bounds Data only. A
        // thumbnail, a query without the column (the picture queries) or a
        // row without a size reads to the zlib stream's end.
        int64_t dataSize = 0;
        if (SameText1251(Field, "Data")) {
            const int sizeColumn = ds.columnIndex("DataSize");
            if (sizeColumn >= 0 && !ds.isNull(sizeColumn))
                dataSize = ds.getInt(sizeColumn);
        }
        TBlobReadStream blob(*reader);
        return ReadPictureBlob(blob, reader->size(), Comp, dataSize);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TMemoryStream> TDaziData::GetImageStream(const std::string& TableName,
                                                        const std::string& ImageName,
                                                        bool PreferThumb, int ImageType) {
    fb::ResultSet& ds =
        OpenSQL("SELECT * FROM " + TableName + " WHERE ImageName = :FN AND ImageType = :FT",
                {fb::Param::text(ImageName), fb::Param::integer(ImageType)});
    if (!ds.next())
        return nullptr;
    const int comp = ds.getInt("Comp");
    if (PreferThumb && !ds.isNull("Thumb"))
        return ReadImageBlob("Thumb", comp);
    return ReadImageBlob("Data", comp);
}

void TDaziData::LoadPicture(const std::string& ImageName, int ImageType, QImage& Picture) {
    if (ImageName.empty())
        return;
    std::unique_ptr<TMemoryStream> stream = GetImageStream("IMAGES", ImageName, false, ImageType);
    if (!stream) {
        Picture = QImage();
        return;
    }
    const std::string extension = upperExtension(Trim(DataSet().getText("ImageName")));
    const QString format = QString::fromLatin1(extension.c_str());
    if (!pictures::IsPictureExtension(format))
        return;
    const std::string& bytes = stream->Bytes();
    QImage decoded = pictures::DecodePicture(QByteArrayView(bytes.data(), qsizetype(bytes.size())), format);
    if (decoded.isNull())
        throw EInvalidGraphic("The picture data is not a valid " + extension + " image");
    Picture = std::move(decoded);
}

}  // namespace catalog
