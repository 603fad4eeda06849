// Writes 16 x 16 raw CMYK (8 bits a sample, 0 = no ink) from stdin as a plain CMYK JPEG on stdout: samples
// inverted and an Adobe marker with transform 0, as print programs write them. ImageMagick stores CMYK as
// YCCK, so this is the one fixture another program did not write.
//   g++ plain_cmyk.cpp -ljpeg -o plain_cmyk && ./plain_cmyk < cmyk.raw > cmyk-plain.jpg
#include <cstdio>
#include <vector>

#include <jpeglib.h>

int main() {
    constexpr int Side = 16;
    std::vector<unsigned char> ink(Side * Side * 4);
    if (std::fread(ink.data(), 1, ink.size(), stdin) != ink.size()) return 1;
    for (unsigned char& v : ink) v = static_cast<unsigned char>(255 - v);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, stdout);
    info.image_width = info.image_height = Side;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < Side; ++y) {
        JSAMPROW row = ink.data() + y * Side * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}
