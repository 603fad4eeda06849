// Writes a 16 x 16 plain PPM from stdin as a WebP on stdout, the way phones and browsers store pictures:
//   lossless  every colour exact (the reference is the source itself)
//   alpha     lossless, the left half transparent, its colours kept under the alpha (exact)
//   lossy     quality 90
// ImageMagick here has no WebP, so libwebp's own encoder makes them.
//   g++ webp_from_ppm.cpp -lwebp -o webp_from_ppm && ./webp_from_ppm lossless < source.ppm >
//   rgb-lossless.webp
#include <webp/encode.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    constexpr int Side = 16;
    if (argc != 2) return 2;
    const bool alpha = std::strcmp(argv[1], "alpha") == 0, lossy = std::strcmp(argv[1], "lossy") == 0;
    char magic[3] = {};
    int w = 0, h = 0, max = 0;
    if (std::scanf("%2s %d %d %d", magic, &w, &h, &max) != 4 || w != Side || h != Side) return 1;
    std::vector<unsigned char> rgba(Side * Side * 4);
    for (int i = 0; i < Side * Side; ++i) {
        for (int c = 0; c < 3; ++c) {
            int v = 0;
            if (std::scanf("%d", &v) != 1) return 1;
            rgba[i * 4 + c] = static_cast<unsigned char>(v);
        }
        rgba[i * 4 + 3] = alpha && i % Side < Side / 2 ? 0 : 255;
    }
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = lossy ? 0 : 1;
    config.quality = 90;
    config.exact = 1;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = picture.height = Side;
    WebPPictureImportRGBA(&picture, rgba.data(), Side * 4);
    WebPMemoryWriter out;
    WebPMemoryWriterInit(&out);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &out;
    if (!WebPEncode(&config, &picture)) return 1;
    std::fwrite(out.mem, 1, out.size, stdout);
    WebPMemoryWriterClear(&out);
    WebPPictureFree(&picture);
    return 0;
}
