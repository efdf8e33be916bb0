/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in memory. Samples go
 * through libvorbis in chunks and come back as packets, which libogg packs into pages appended to
 * one string. The order is fixed: set up the encoder, write the three header packets, feed and
 * drain chunk by chunk, signal the end, flush the last page, then release the library state.
 */
#include "tools/lorq-tool/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

constexpr int kSerial = 0x4C6F7271; // any fixed value: a random one would make every build differ
constexpr int kChunkFrames = 4096;

void AppendPage(std::string& pOut, const ogg_page& pPage) {
    pOut.append(reinterpret_cast<const char*>(pPage.header), static_cast<std::size_t>(pPage.header_len));
    pOut.append(reinterpret_cast<const char*>(pPage.body), static_cast<std::size_t>(pPage.body_len));
}

} // namespace

std::string OggVorbisWriter::Encode(const std::vector<float>& pInterleaved, int pChannels, int pRate, float pQuality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only info has been set up, so it alone is cleared before the throw.
    if (vorbis_encode_init_vbr(&info, pChannels, pRate, pQuality) != 0) {
        vorbis_info_clear(&info);
        throw ToolError("content generate: the Vorbis encoder refuses " + std::to_string(pChannels) + " channels at " +
                        std::to_string(pRate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::string out;
    ogg_page page;
    {
        ogg_packet id, comments, books;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &books);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &books);
        // The headers on pages of their own, before any audio, as players expect.
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    }

    // Moves every finished packet from the encoder into the string. pageout holds back a partly
    // filled page, so a flush is still needed after the last drain.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };

    // Whole frames only: 5 samples in stereo make 2 frames, and the fifth sample is left out.
    const std::size_t frames = pInterleaved.size() / static_cast<std::size_t>(pChannels);
    for (std::size_t start = 0; start < frames; start += kChunkFrames) {
        const int n = static_cast<int>(std::min<std::size_t>(kChunkFrames, frames - start));
        // libvorbis takes one array per channel, so the loops below split the interleaved samples.
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < pChannels; ++c)
                buffer[c][i] =
                    pInterleaved[(start + static_cast<std::size_t>(i)) * static_cast<std::size_t>(pChannels) + static_cast<std::size_t>(c)];
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // end of stream: the last packet carries the exact length
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Released in reverse order of set-up, because the block refers to dsp and dsp to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace LorqTool
